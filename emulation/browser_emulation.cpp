/*
 * Stores a number derived from the engine version in Config.ini under a machine-wide key, and
 * reports how that went. runBrowserEmulation reads the version and hands it to
 * WriteBrowserEmulation, whose result picks the message. A failed write also changes Config.ini,
 * so the outcome carries over to later runs.
 */
#include "emulation/browser_emulation.h"

#include "platform/ini_file.h"
#include "platform/key_store.h"

#include <QDir>

namespace zelmar::emulation {
namespace {

constexpr int kFirstEmulatedVersion = 8;

} // namespace

bool IsWow64() {
    return false;
}

QString browserEmulationKey(bool wow64) {
    return QStringLiteral("SOFTWARE") + (wow64 ? QStringLiteral("\\Wow6432Node") : QString()) +
           QStringLiteral("\\Microsoft\\Internet Explorer\\") +
           QStringLiteral("Main\\FeatureControl\\FEATURE_BROWSER_EMULATION");
}

bool WriteBrowserEmulation(int IEVer, const QString& machineKeyRoot) {
    if (IEVer < kFirstEmulatedVersion)
        return false;
    const bool wow = IsWow64();
    platform::KeyStore reg(machineKeyRoot);
    if (!reg.openKey(browserEmulationKey(wow), true))
        return false;
    const std::int32_t wanted = IEVer * 1000;
    bool result = false;
    if (reg.valueExists(kEmulationValueName)) {
        std::int32_t stored = 0;
        // A value that cannot be read as an integer is left as it is and counts as failure.
        if (!reg.readInteger(kEmulationValueName, stored)) {
            reg.closeKey(); // a value of another type
            return false;
        }
        // For version 11 the wanted number is 11000; when it is already stored, the write is
        // skipped and the result is still true.
        result = stored == wanted || reg.writeInteger(kEmulationValueName, wanted);
    } else {
        result = reg.writeInteger(kEmulationValueName, wanted);
    }
    reg.closeKey();
    return result;
}

int runBrowserEmulation(const QString& DataFolda, const QString& machineKeyRoot,
                        const std::function<void(const QString&)>& show) {
    if (!QDir(DataFolda).exists())
        return 0;
    platform::IniFile ini(DataFolda + QStringLiteral("/Config.ini"));
    // A missing entry reads as 0 and so takes the no-version branch. Versions 1 to 7 write nothing
    // and show no message.
    const int IEVer = ini.readInteger(QStringLiteral("IEVer"), QStringLiteral("Value"), 0);
    if (IEVer == 0) {
        show(kEmulationFailedNoVersion);
    } else if (IEVer >= kFirstEmulatedVersion) {
        if (WriteBrowserEmulation(IEVer, machineKeyRoot)) {
            show(kEmulationDone);
        } else {
            show(kEmulationFailedWrite);
            // So that the main program starts the helper again at its next start.
            ini.writeInteger(QStringLiteral("IEVer"), QStringLiteral("Value"), 0);
        }
    }
    return IEVer;
}

} // namespace zelmar::emulation
