// The real engine needs a QApplication on the main thread before any test runs.
#include <QApplication>

#include "webengine_env.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    zelmar::mapview::testing::shutdown();
    return result;
}
