/*
 * Decides from the environment and the command line whether Qt should run on xcb, and records the
 * choice in QT_QPA_PLATFORM, which Qt reads when the application object is built.
 */
#include "shell/platform_choice.h"

#include <QtGlobal>

namespace zelmar::shell {

bool shouldChooseXcb(const QByteArray& platformEnv, const QStringList& arguments,
                     const QByteArray& displayEnv) {
    if (!platformEnv.isEmpty() || displayEnv.isEmpty())
        return false;
    // Qt reads "-platform name", "--platform name" and the "=" forms.
    for (const QString& a : arguments) {
        // Dropping one dash lets both spellings share the tests below: "--platform=xcb" becomes
        // "-platform=xcb".
        const QString option = a.startsWith(QLatin1String("--")) ? a.mid(1) : a;
        if (option == QLatin1String("-platform") || option.startsWith(QLatin1String("-platform=")))
            return false;
    }
    return true;
}

void chooseXcbUnlessForced(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (shouldChooseXcb(qgetenv("QT_QPA_PLATFORM"), arguments, qgetenv("DISPLAY")))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

} // namespace zelmar::shell
