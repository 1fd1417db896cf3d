#include <QCoreApplication>
#include <QLocale>

#include <gtest/gtest.h>

// The loopback listener of the network checks wants an application object.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale::c());
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
