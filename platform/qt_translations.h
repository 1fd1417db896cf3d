#pragma once
// Qt's own texts (message box buttons, file and print dialogs) in Japanese, like the rest of the
// interface: Qt's Japanese catalogue as installed with Qt (Debian qt6-translations-l10n).
#include <QCoreApplication>

namespace zelmar::platform {

// Installs the catalogue on the application. False when it is not installed: Qt's texts then
// stay English, which costs nothing else.
bool installQtJapaneseTranslations(QCoreApplication& app);

} // namespace zelmar::platform
