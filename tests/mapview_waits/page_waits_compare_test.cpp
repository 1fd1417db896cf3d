// The key scenarios with both kinds of wait give the same states. The test program runs itself
// twice, once with FixedPageWaits=1 (every wait its full time) and once with the waits that end
// when our page has answered; each run builds the real window set with the real engine and our
// offline pages, goes through start-up, a provider switch there and back (view carried over), a
// slider zoom and a straight line in measuring mode, an address search, a favourite added, a
// trip and the favourite opened again, then a map drag and a wheel turn with the real pointer,
// handled through the hook messages as the program gets them, and writes the state after each
// step. The two files must be the same line for line, and the run with answered waits must show
// in its wait trace that the page's answers ended most of its waits early.
#include "mapview/map_browser.h"
#include "mapview/map_page_scheme.h"
#include "overlay/forms/set_font_form.h"
#include "platform/ini_file.h"
#include "shell/application_service.h"
#include "shell/browser_version.h"
#include "shell/canvas2_form.h"
#include "shell/main_form.h"
#include "shell/number_box.h"
#include "shell/version_form.h"
#include "shell/wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>

// Xlib last: its macros clash with Qt names.
#include "platform/synthetic_input.h"

using namespace zelmar;
using namespace zelmar::shell;

namespace {

const QString kProgramDir = QStringLiteral(ZELMAR_TEST_PROGRAM_DIR);

// What the user sees and what the next steps start from.
QString snapshot(const QString& step, TZelmar_MainForm* m) {
    TCanvas2Form* c = m->Canvas2Form;
    QStringList t;
    t << QStringLiteral("[%1]").arg(step);
    t << QStringLiteral("URL=%1 MapNo=%2").arg(m->EditURL->text()).arg(m->OldMapNo);
    t << QStringLiteral("Providers=%1%2%3%4")
             .arg(m->RadioButtonGoogle->isChecked())
             .arg(m->RadioButtonYahoo->isChecked())
             .arg(m->RadioButtonGoo->isChecked())
             .arg(m->RadioButtonOther->isChecked());
    t << QStringLiteral("Lat=%1 Lng=%2 Zoom=%3 Type=%4")
             .arg(m->OldLat, m->OldLng, m->OldZoom, m->OldMapType);
    t << QStringLiteral("Slider=%1").arg(m->TrackBar[0].Value);
    t << QStringLiteral("Center=%1").arg(m->LblCenterAddress->text());
    t << QStringLiteral("Page=%1 | %2 | %3")
             .arg(
                 m->WebBrowser1->GetTagValue(QStringLiteral("zoomlevel"),
                                             QStringLiteral("innerHTML")),
                 m->WebBrowser1->GetTagValue(QStringLiteral("center"), QStringLiteral("innerHTML")),
                 m->WebBrowser1->GetTagValue(QStringLiteral("address"), QStringLiteral("value")));
    t << QStringLiteral("Scale=%1 M=%2 P=%3 Km=%4 Caption=%5")
             .arg(static_cast<double>(m->Shukushaku), 0, 'g', 17)
             .arg(m->NumberBoxShukushaku_M->text(), m->NumberBoxShukushaku_P->text())
             .arg(m->RadioButtonKM->isChecked())
             .arg(c->LblShukushaku->text());
    t << QStringLiteral("Line=%1 shown=%2")
             .arg(c->LblLength->text())
             .arg(c->PanelLength->isVisible());
    t << QStringLiteral("Enabled sosa=%1 map=%2 trip=%3 tripJP=%4 move=%5")
             .arg(m->GroupBoxSosa->isEnabled())
             .arg(m->GroupBoxMap->isEnabled())
             .arg(m->BtnTrip->isEnabled())
             .arg(m->BtnTripJP->isEnabled())
             .arg(m->BtnMoveAddress->text());
    t << QStringLiteral("Flags loading=%1 okiniiri=%2 timer=%3")
             .arg(m->MapLoading)
             .arg(m->ChangedByOkiniiri)
             .arg(c->Timer1->isActive());
    return t.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Events run (in the event loop, as the program's own waits do) until `done` or ms have passed.
bool pumpUntil(const std::function<bool()>& done, int ms) {
    const bool notEnding = false;
    return WaitFor(static_cast<unsigned>(ms), notEnding, done);
}

void pump(int ms) {
    const bool notEnding = false;
    Wait(static_cast<unsigned>(ms), notEnding);
}

Display* display() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// A left drag with the real pointer over the map; the hook messages of the press and the release
// reach the main window's handler, which has ended once the press is taken back.
bool dragMap(TZelmar_MainForm* m, QPoint from, QPoint by) {
    TCanvas2Form* c = m->Canvas2Form;
    Display* d = display();
    platform::moveTo(d, from.x(), from.y());
    pump(100);
    platform::buttonDown(d, platform::MouseButton::Left);
    if (!pumpUntil([c] { return c->IsLBtnDowned; }, 5000))
        return false;
    constexpr int kSteps = 8;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint p = from + by * i / kSteps;
        platform::moveTo(d, p.x(), p.y());
        pump(30);
    }
    pump(150);
    platform::buttonUp(d, platform::MouseButton::Left);
    return pumpUntil([c] { return !c->IsLBtnDowned; }, 20000);
}

// One wheel notch towards the user over the map; the handler has ended when the slider follows
// the page's new level.
bool turnWheel(TZelmar_MainForm* m, QPoint at) {
    Display* d = display();
    platform::moveTo(d, at.x(), at.y());
    pump(100);
    const int before = m->TrackBar[0].Value;
    platform::wheel(d, 1);
    return pumpUntil([m, before] { return m->TrackBar[0].Value != before; }, 20000);
}

// One run: the scenarios on a fresh window set, the states into `out`.
int runScenarios(const QString& out) {
    TZelmar_MainForm m;
    TCanvas2Form canvas(&m);
    TVersionForm version(&m);
    TSetFontForm font(&m);
    m.Folda = kProgramDir + QLatin1Char('/'); // the trips' place files
    m.TripRandomSource = mapview::TripRandom(20261215);
    QString text;
    m.show();
    pumpUntil([&] { return !m.IsStart && !m.MapLoading; }, 60000);
    text += snapshot(QStringLiteral("start-up"), &m);

    m.RadioButtonYahoo->click();
    text += snapshot(QStringLiteral("to Yahoo"), &m);
    m.RadioButtonGoogle->click();
    text += snapshot(QStringLiteral("back to Google"), &m);

    m.RadioButtonSokutei->setChecked(true);
    text += snapshot(QStringLiteral("measuring mode"), &m);
    m.TrackBar[0].setZoomValue(13);
    m.SetShukushakuByTrackBar();
    text += snapshot(QStringLiteral("slider zoom"), &m);

    m.RadioButtonLine->setChecked(true);
    QCursor::setPos(canvas.mapToGlobal(QPoint(200, 200)));
    canvas.StartLineLength();
    QCursor::setPos(canvas.mapToGlobal(QPoint(520, 380)));
    canvas.EndLineLength();
    text += snapshot(QStringLiteral("straight line"), &m);
    canvas.BtnHide->click();

    m.RadioButtonMap->setChecked(true);
    m.MemoAddress->setText(QStringLiteral("大阪市"));
    m.BtnMoveAddressClick();
    text += snapshot(QStringLiteral("address search"), &m);

    m.MenuAddOkiniiri->trigger();
    const int favourite = m.OkiniiriCount - 1;
    m.BtnTripJPClick();
    text += snapshot(QStringLiteral("trip"), &m);
    m.MenuOkiniiriItemClick(favourite);
    text += snapshot(QStringLiteral("favourite"), &m);

    const QPoint mapMiddle = canvas.mapToGlobal(QPoint(canvas.width() / 2, canvas.height() / 2));
    text += dragMap(&m, mapMiddle, QPoint(-160, 96)) ? QString() : QStringLiteral("drag lost\n");
    pumpUntil([&] { return m.pageSettled(); }, 10000);
    text += snapshot(QStringLiteral("drag"), &m);
    text += turnWheel(&m, mapMiddle) ? QString() : QStringLiteral("wheel lost\n");
    pumpUntil([&] { return m.pageSettled(); }, 10000);
    text += snapshot(QStringLiteral("wheel zoom"), &m);

    QFile f(out);
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    f.write(text.toUtf8());
    m.IsEnding = true;
    return 0;
}

// A home of its own with Config.ini ready (no helper at start-up, a known window).
void prepareHome(const QString& home) {
    const QString data = home + QStringLiteral("/Documents/Wendrik/ZelmarData");
    QDir().mkpath(data);
    QDir().mkpath(home + QStringLiteral("/.config"));
    platform::IniFile ini(data + QStringLiteral("/Config.ini"));
    ini.writeInteger(QStringLiteral("IEVer"), QStringLiteral("Value"),
                     browserMajorVersion(GetBrowserVersion()).value_or(0));
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Width"), 1200);
    ini.writeInteger(QStringLiteral("Form"), QStringLiteral("Height"), 800);
}

// Ends of the page waits in a wait trace: how many there were and how many the page's answer
// ended before their bound.
struct TracedWaits {
    int all = 0;
    int answered = 0;
    QStringList lines;
};

TracedWaits tracedWaits(const QString& path) {
    TracedWaits t;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    // "<ms>\t<kind> <bound> ms: <taken> ms, <how>"
    static const QRegularExpression waitLine(
        QStringLiteral("\t(page wait|navigation wait|page poll) (\\d+) ms: (\\d+) ms, (.+)$"));
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch k = waitLine.match(line);
        if (!k.hasMatch())
            continue;
        ++t.all;
        t.lines << line;
        const QString how = k.captured(4);
        const bool early = k.captured(3).toLongLong() < k.captured(2).toLongLong();
        if (early && how != QStringLiteral("bound") && !how.startsWith(QStringLiteral("fixed")))
            ++t.answered;
    }
    return t;
}

QString runChild(const QString& self, bool fixed, const QString& folder,
                 TracedWaits* traced = nullptr) {
    const QString home = folder + (fixed ? QStringLiteral("/fixed") : QStringLiteral("/answered"));
    prepareHome(home);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("ZELMAR_MapPageBaseURL"),
               QUrl::fromLocalFile(kProgramDir + QStringLiteral("/Data/")).toString());
    env.insert(QStringLiteral("ZELMAR_MapPageParameters"), QStringLiteral("offline=1"));
    env.insert(QStringLiteral("ZELMAR_AUTO_ANSWER"), QStringLiteral("ok"));
    env.insert(QStringLiteral("ZELMAR_MESSAGE_LOG"), home + QStringLiteral("/messages.log"));
    env.insert(QStringLiteral("ZELMAR_FixedPageWaits"), fixed ? "1" : "0");
    const QString trace = home + QStringLiteral("/waits.txt");
    env.insert(QStringLiteral("ZELMAR_WAIT_TRACE"), trace);
    const QString out = home + QStringLiteral("/states.txt");
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(self, {QStringLiteral("--scenarios"), out});
    EXPECT_TRUE(p.waitForFinished(180000));
    EXPECT_EQ(p.exitCode(), 0);
    if (traced)
        *traced = tracedWaits(trace);
    QFile f(out);
    QFile messages(home + QStringLiteral("/messages.log"));
    QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    if (messages.open(QIODevice::ReadOnly))
        text += QStringLiteral("[messages]\n") + QString::fromUtf8(messages.readAll());
    return text;
}

QString g_self;

TEST(PageWaits, TheKeyScenariosEndInTheSameStatesWithBothKindsOfWait) {
    QTemporaryDir folder;
    const QString fixed = runChild(g_self, true, folder.path());
    TracedWaits waits;
    const QString answered = runChild(g_self, false, folder.path(), &waits);
    ASSERT_FALSE(fixed.isEmpty());
    const QStringList a = fixed.split(QLatin1Char('\n'));
    const QStringList b = answered.split(QLatin1Char('\n'));
    EXPECT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        EXPECT_EQ(b[i].toStdString(), a[i].toStdString()) << "line " << i + 1;
    EXPECT_TRUE(fixed.contains(QStringLiteral("Line="))) << fixed.toStdString();
    EXPECT_FALSE(fixed.contains(QStringLiteral(" lost\n"))) << fixed.toStdString();
    // Most waits on our page end when it has answered, well before their fixed time.
    std::printf("page waits ended early by the page's answer: %d of %d\n", waits.answered,
                waits.all);
    EXPECT_GE(waits.all, 20) << waits.lines.join('\n').toStdString();
    EXPECT_GE(waits.answered * 4, waits.all * 3)
        << waits.answered << " of " << waits.all << " ended early:\n"
        << waits.lines.join('\n').toStdString();
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--scenarios") {
        zelmar::mapview::registerMapPageScheme(); // as the program does, before the engine starts
        QApplication app(argc, argv);
        TFMXApplicationService::install(); // the hook messages reach the main window
        return runScenarios(QString::fromLocal8Bit(argv[2]));
    }
    ::testing::InitGoogleTest(&argc, argv);
    {
        QCoreApplication probe(argc, argv);
        g_self = QCoreApplication::applicationFilePath();
    }
    return RUN_ALL_TESTS();
}
