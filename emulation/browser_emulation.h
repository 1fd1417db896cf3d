#pragma once
// The helper's work, without a window: the browser emulation value for the main program in the
// machine-wide key store, and the run that reads the engine version from Config.ini, writes the
// value and tells the outcome.
#include <QString>

#include <functional>

namespace zelmar::emulation {

inline const QString kEmulationDone = QStringLiteral("地図表示を滑らかにしました。");
inline const QString kEmulationFailedNoVersion =
    QStringLiteral("地図表示を滑らかにするのに失敗しました。(2)");
inline const QString kEmulationFailedWrite =
    QStringLiteral("地図表示を滑らかにするのに失敗しました。(3)");

// The program whose embedded browser the value applies to.
inline const QString kEmulationValueName = QStringLiteral("Zelmar.exe");

// True when this process is a 32-bit program on a 64-bit system. A native Linux process never
// is: the key store has one view, and the emulation key stays on the plain path.
bool IsWow64();

// "SOFTWARE" [+ "\Wow6432Node"] + "\Microsoft\Internet Explorer\Main\FeatureControl"
// + "\FEATURE_BROWSER_EMULATION".
QString browserEmulationKey(bool wow64);

// Puts IEVer × 1000 into the value "Zelmar.exe" of the emulation key below machineKeyRoot,
// creating the key when missing. True when the value is in place (written now, or already
// holding that number). False for IEVer 7 or less and on any failure (no right to create or
// write, a value of another type).
bool WriteBrowserEmulation(int IEVer, const QString& machineKeyRoot);

// The helper's run for the data folder DataFolda: nothing when the folder is missing; otherwise
// IEVer from Config.ini [IEVer] Value, the message for the outcome through show, and IEVer reset
// to 0 in Config.ini after a failed write. Returns the IEVer read (0 when the folder is missing).
int runBrowserEmulation(const QString& DataFolda, const QString& machineKeyRoot,
                        const std::function<void(const QString&)>& show);

} // namespace zelmar::emulation
