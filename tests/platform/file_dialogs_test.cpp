// File types given as "label|patterns" pairs become the dialog's own filter list.
#include "platform/file_dialogs.h"

#include <gtest/gtest.h>

namespace zelmar::platform {
namespace {

TEST(FileDialogs, LabelledPatternPairsBecomeDialogFilters) {
    EXPECT_EQ(dialogFilter(QStringLiteral("ピクチャファイル(*.bmp;*.png;*.jpg)|*.bmp;*.png;*.jpg|"
                                          "ビットマップ(*.bmp)|*.bmp")),
              QStringLiteral("ピクチャファイル(*.bmp *.png *.jpg);;ビットマップ(*.bmp)"));
    EXPECT_EQ(dialogFilter(QStringLiteral("テキストファイル(*.txt)|*.txt")),
              QStringLiteral("テキストファイル(*.txt)"));
    EXPECT_EQ(dialogFilter(QStringLiteral("PDF|*.pdf")), QStringLiteral("PDF(*.pdf)"));
}

} // namespace
} // namespace zelmar::platform
