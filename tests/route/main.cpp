#include <QLocale>

#include <gtest/gtest.h>

// Texts are checked with "." as the decimal separator whatever the machine's locale is; tests
// that need another separator set it themselves.
int main(int argc, char** argv) {
    QLocale::setDefault(QLocale::c());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
