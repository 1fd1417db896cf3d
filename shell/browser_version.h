#pragma once
// The embedded engine's version check and the emulation helper's start.
#include <QString>

#include <optional>

class QWidget;

namespace zelmar::shell {

// The engine's version text ("102.0.5005.177"), empty when unknown.
QString GetBrowserVersion();

// The major version to act on, or nothing when the text is empty or its first "." is not at
// the second position or later. A non-number before the "." gives 0.
std::optional<int> browserMajorVersion(const QString& versionText);

// Whether the helper must run: major version 8 or more and not the stored one.
bool helperNeeded(int major, int storedIEVer);

// The notice shown before the helper starts.
QString helperNotice(bool vistaOrLater);

// Steps of the check: decide, tell the user, write IEVer, start the helper and wait for it
// while events are handled in the event loop. A helper that cannot start gives the "(1)"
// message and IEVer 0.
void checkBrowserVersionAndRunHelper(QWidget* owner, const QString& helperPath,
                                     const QString& configPath, int storedIEVer, bool vistaOrLater,
                                     const QString& versionText = GetBrowserVersion());

} // namespace zelmar::shell
