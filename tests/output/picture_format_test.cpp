// The file type rules of the map picture save and the compression setting's quality and level.
#include "output/picture_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelmar::output {
namespace {

// Three independent tables pin down how a typed name gets its extension, how an extension selects
// a format, and how one compression setting becomes both a JPEG quality and a PNG level. They work
// on strings and numbers alone, with no picture encoded or file written. Each failure prints its
// input.
TEST(PictureFormat, NameWithoutExtensionTakesTheChosenFileType) {
    struct Case {
        const char* typed;
        int filterIndex; // 1-based, as the dialog's list counts
        const char* saved;
    };
    // The dot in the folder a.b must not pass for an extension, or the last name would be saved
    // without one.
    const std::vector<Case> cases{
        {"map", 1, "map.jpg"}, // all pictures
        {"map", 2, "map.bmp"},
        {"map", 3, "map.png"},
        {"map", 4, "map.jpg"},
        {"map", 0, "map.jpg"}, // no file type reported
        {"map", 7, "map.jpg"},
        {"map.png", 2, "map.png"}, // an extension of its own stays
        {"/tmp/a.b/map", 3, "/tmp/a.b/map.png"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withPictureExtension(QString::fromUtf8(c.typed), c.filterIndex),
                  QString::fromUtf8(c.saved))
            << c.typed << " with file type " << c.filterIndex;
}

TEST(PictureFormat, ExtensionsInAnyCaseAndJpegSpeltLong) {
    struct Case {
        const char* name;
        std::optional<PictureFormat> format;
    };
    // The text after the last dot decides: m.jpg.txt ends in txt, and the closing dot of m.png.
    // leaves an empty extension.
    const std::vector<Case> cases{
        {"m.bmp", PictureFormat::Bmp},
        {"m.BMP", PictureFormat::Bmp},
        {"m.png", PictureFormat::Png},
        {"m.Png", PictureFormat::Png},
        {"m.jpg", PictureFormat::Jpeg},
        {"m.JPG", PictureFormat::Jpeg},
        {"m.jpeg", PictureFormat::Jpeg},
        {"m.JPEG", PictureFormat::Jpeg},
        {"m.gif", std::nullopt},
        {"m.jpg.txt", std::nullopt},
        {"m", std::nullopt},
        {"m.png.", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureFormatOf(QString::fromUtf8(c.name)), c.format) << c.name;
}

TEST(PictureFormat, CompressionToQualityAndLevelRoundsHalvesToEven) {
    struct Case {
        double v;
        int quality, level;
    };
    // Quality is 100 less v, level is v / 10 capped at 9. For 95 the tie 9.5 would go to the even
    // 10, beyond zlib's highest level, so 9 is expected.
    const std::vector<Case> cases{
        {50, 50, 5},   {0, 100, 0},   {99, 1, 9}, {25, 75, 2}, // 2.5 -> 2
        {35, 65, 4},                                           // 3.5 -> 4
        {15, 85, 2},   {45, 55, 4},   {95, 5, 9}, {94, 6, 9},
        {84, 16, 8},   {49.5, 50, 5}, // Round(49.5) = 50 (even)
        {50.5, 50, 5},                // Round(50.5) = 50 (even)
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jpegQuality(c.v), c.quality) << "v = " << c.v;
        EXPECT_EQ(pngLevel(c.v), c.level) << "v = " << c.v;
    }
}

} // namespace
} // namespace zelmar::output
