#include "shell/browser_version.h"

#include "platform/ini_file.h"
#include "platform/message_box.h"
#include "shell/config_ini.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

namespace zelmar::shell {

QString GetBrowserVersion() {
    // The engine that renders the map pages is the one built into the program.
    const char* v = qWebEngineChromiumVersion();
    return v ? QString::fromLatin1(v) : QString();
}

std::optional<int> browserMajorVersion(const QString& versionText) {
    const qsizetype dot = versionText.indexOf(QLatin1Char('.'));
    if (versionText.isEmpty() || dot < 1)
        return std::nullopt;
    bool ok = false;
    const int major = versionText.left(dot).toInt(&ok);
    return ok ? major : 0;
}

bool helperNeeded(int major, int storedIEVer) {
    return major > 7 && major != storedIEVer;
}

QString helperNotice(bool vistaOrLater) {
    QString t = QStringLiteral("地図表示を滑らかにするために\"Pelvane.exe\"を実行します。");
    if (vistaOrLater)
        t += QStringLiteral(
            "\r\n「ユーザーアカウント制御」の画面を表示して実行を許可してください。");
    return t;
}

void checkBrowserVersionAndRunHelper(QWidget* owner, const QString& helperPath,
                                     const QString& configPath, int storedIEVer, bool vistaOrLater,
                                     const QString& versionText) {
    const auto major = browserMajorVersion(versionText);
    if (!major || !helperNeeded(*major, storedIEVer))
        return;
    platform::showMessage(owner, helperNotice(vistaOrLater));

    platform::IniFile ini(configPath);
    writeInt(ini, config::IEVer, *major);

    QProcess helper;
    helper.setProgram(helperPath);
    helper.start();
    if (!helper.waitForStarted(10000)) {
        platform::showMessage(owner, QStringLiteral("地図表示を滑らかにするのに失敗しました。(1)"));
        writeInt(ini, config::IEVer, 0); // the next start-up tries again
        return;
    }
    // The helper shows its own result; the window stays responsive while it runs (its end comes
    // as an event, so nothing here polls or blocks the thread).
    QEventLoop untilHelperEnds;
    QObject::connect(&helper, &QProcess::finished, &untilHelperEnds, &QEventLoop::quit);
    if (helper.state() != QProcess::NotRunning)
        untilHelperEnds.exec();
}

} // namespace zelmar::shell
