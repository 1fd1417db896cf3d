#pragma once
// Addresses and keys the program talks to, from Data/Settings.ini beside the program; each
// can be overridden by the environment variable ZELMAR_<Key> (tests, self-hosted pages).
#include <QString>

namespace zelmar::platform {

struct AppSettings {
    QString mapPageBaseURL;     // folder holding GoogleMap.html and YahooMap.html, ends in "/"
    QString gooBaseURL;         // ends in "/"
    QString gooLinkBaseURL;     // ends in "/"
    QString distanceServiceURL; // scheme and host
    QString distanceAppId;      // a user setting; empty unless the user supplies one
    QString machineKeyRoot;     // folder of the machine-wide key store
    // Query the map pages are loaded with (without "?"), e.g. "offline=1" for the embedded
    // base map only; empty = none.
    QString mapPageParameters;
    // Section "Waits", key "FixedPageWaits" (1/true): every wait on the map pages takes its
    // full fixed time instead of ending when the page has answered.
    bool fixedPageWaits = false;

    // programFolder: the folder of the running program, with or without trailing "/".
    static AppSettings load(const QString& programFolder);
};

} // namespace zelmar::platform
