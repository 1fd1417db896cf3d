/*
 * Loads Qt's combined catalogue into a translator that is a child of the application, so once
 * installed it lives as long as the texts need it.
 */
#include "platform/qt_translations.h"

#include <QLibraryInfo>
#include <QTranslator>

namespace zelmar::platform {

bool installQtJapaneseTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // "qt_ja" gathers the modules' catalogues (qtbase_ja, …) in one.
    if (!translator->load(QStringLiteral("qt_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zelmar::platform
