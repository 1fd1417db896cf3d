/*
 * Derives the program's file paths from the program folder and the data folder, creating the
 * latter on the way.
 */
#include "shell/startup_paths.h"

#include "mapview/providers.h"
#include "platform/documents_folder.h"

namespace zelmar::shell {

StartupPaths StartupPaths::resolve(const QString& programFolder) {
    StartupPaths p;
    p.Folda = programFolder;
    // File names are appended directly below, so the slash is added when missing: "/opt/z" gives
    // "/opt/z/Data/slider.png".
    if (!p.Folda.endsWith(QLatin1Char('/')))
        p.Folda += QLatin1Char('/');
    p.DataFolda = platform::zelmarDataFolder();
    platform::ensureFolder(p.DataFolda);
    p.ConfigIni = p.DataFolda + QStringLiteral("/Config.ini");
    const QString pages = p.Folda + QStringLiteral("Data/");
    p.OldGoogleMapURL = pages + mapview::kGoogleMapPage.toString();
    p.OldYahooMapURL = pages + mapview::kYahooMapPage.toString();
    p.SliderPicture = p.Folda + QStringLiteral("Data/slider.png");
    p.Helper = p.Folda + QStringLiteral("pelvane");
    return p;
}

} // namespace zelmar::shell
