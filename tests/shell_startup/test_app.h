#pragma once
// The one application object of a test program (offscreen), made on first need.
#include <QApplication>

namespace zelmar::testing {

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication a(argc, argv);
    return a;
}

} // namespace zelmar::testing
