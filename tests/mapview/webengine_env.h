#pragma once
// Shared set-up for the tests that drive the real Qt WebEngine: one shown browser window, page
// loading that waits until the page answers, and event-loop waits.
#include "mapview/web_browser_ex.h"

#include <QString>

#include <functional>

namespace zelmar::mapview::testing {

// The browser of the whole test program, shown in a 1000 x 700 window.
TWebBrowserEx& browser();

// Closes the browser window before the application ends.
void shutdown();

// Navigates and waits (up to 30 s) until loading has finished and, when readyProbe is given,
// until that script gives a non-empty result. False on failure.
bool load(const QString& url, const QString& readyProbe = {});

// Processes events until pred() holds or timeoutMs passes; returns pred().
bool waitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

// Processes events for ms milliseconds.
void pump(int ms);

// file:// URL of a page in the program folder's Data/ plus query (the folder itself for an
// empty page: the test browser's map-page base).
QString dataPageUrl(const QString& page, const QString& query = {});

// file:// URL of a test fixture.
QString fixtureUrl(const QString& name);

// Saves a picture of the browser window when ZELMAR_SCREENSHOT_DIR is set.
void screenshot(const QString& name);

} // namespace zelmar::mapview::testing
