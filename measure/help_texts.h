#pragma once
// Every text of the help line under the map, in one place. Lines of one help are joined with
// "\r\n"; the help panel is made high enough for the tallest of them (HelpTexts).
#include <QString>
#include <QStringList>

namespace zelmar::measure {

// Choosing a mode and the map.
QString HelpMode();    // choose measuring mode
QString HelpAddress(); // right click shows the address (Google, Yahoo)
// HelpMode, with HelpAddress on a line of its own on the Google and Yahoo pages.
QString HelpModeOnPage(bool googleOrYahoo);
QString HelpMapOp(); // switch to map operation to move the map (goo, own URL)
// `help` with HelpMapOp on a line of its own for goo and own URLs, which the overlay cannot drag.
QString WithMapOpHelp(const QString& help, bool gooOrOwnUrl);

// Road measurement.
QString HelpClick();   // a click starts a measurement
QString HelpRunning(); // right click pauses, left click ends
QString HelpPaused();  // click the stop point to resume
QString HelpRow();     // pick a row's distance box first

// The scale.
QString HelpBar();                 // click both ends of the scale bar
QString HelpEnter();               // type the scale bar's distance
QString HelpCheck();               // check the scale first (own URL); the current help follows it
QString HelpScaleFirst();          // a leg name was clicked while there is no scale
QString HelpPixelBoxFirst();       // the M box holds a distance: click the pixel box, then the bar
QString HelpRowNotRest();          // a scale was set but no route-table row takes the next result
QString HelpRestRow();             // the bar was measured but the remembered row is a rest
QString HelpKyukeiTargetDropped(); // the measurement target became a rest leg

// Straight line.
QString HelpLineEndPoint(); // click the destination

// Memos.
QString HelpMemo();      // memo mode
QString HelpTextMemo();  // a text memo is being placed
QString HelpSelection(); // a copy selection is shown
QString HelpShape();     // a shape is pending

// Every help the line shows, each as the tallest form it takes (with the lines some cases add).
QStringList HelpTexts();

} // namespace zelmar::measure
