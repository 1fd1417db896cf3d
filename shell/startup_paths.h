#pragma once
#include <QString>

namespace zelmar::shell {

// Where the program and its data live.
struct StartupPaths {
    QString Folda;           // the program folder, with trailing "/"
    QString DataFolda;       // documents + "/Wendrik/ZelmarData", no trailing "/"
    QString ConfigIni;       // DataFolda + "/Config.ini"
    QString OldGoogleMapURL; // Folda + "Data/GoogleMap.html"
    QString OldYahooMapURL;  // Folda + "Data/YahooMap.html"
    QString SliderPicture;   // Folda + "Data/slider.png"
    QString Helper;          // Folda + "pelvane"

    // Folda from the running program; DataFolda created with its parents when missing.
    static StartupPaths resolve(const QString& programFolder);
};

} // namespace zelmar::shell
