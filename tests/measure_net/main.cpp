#include <QCoreApplication>

#include <gtest/gtest.h>

// The local test servers run Qt event loops in their own threads; those need an application.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
