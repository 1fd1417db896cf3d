// The picture files, decoded again: BMP headers and pixels, the JPEG quantisation tables that
// the quality scaled, the zlib stream of the PNG at its level, and the saving with its errors.
#include "output/map_picture_file.h"
#include "platform/bmp_writer.h"
#include "platform/jpeg_writer.h"
#include "platform/png_writer.h"
#include "tests/file_faults_common/limited_child.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>
#include <zlib.h>

namespace zelmar::output {
namespace {

using namespace zelmar::platform;

constexpr qsizetype kFileSizeLimit = 4096;

// A picture with flat areas, edges and noise, like a map with a drawn route: levels and
// qualities give different files for it.
QImage mapLikePicture(int w = 320, int h = 200) {
    QImage img(w, h, QImage::Format_ARGB32);
    quint32 seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) & 15);
            const bool road = std::abs(x - 2 * y) < 4;
            img.setPixel(x, y,
                         road ? qRgb(220, 0, 0)
                              : qRgb(200 + noise, 230 - (x / 8) % 20, 190 + (y / 10) % 30));
        }
    return img;
}

quint32 le32(const QByteArray& b, int at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
quint16 le16(const QByteArray& b, int at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}

TEST(BmpWriter, HeaderAndBottomUpPixelsAt32Bits) {
    QImage img(3, 2, QImage::Format_ARGB32);
    img.setPixel(0, 0, 0xFF102030u);
    img.setPixel(1, 0, 0x80405060u);
    img.setPixel(2, 0, 0xFF708090u);
    img.setPixel(0, 1, 0xFFA0B0C0u);
    img.setPixel(1, 1, 0xFFD0E0F0u);
    img.setPixel(2, 1, 0x01FFFFFFu);
    const QByteArray b = encodeBmp32(img);
    ASSERT_EQ(b.size(), 54 + 3 * 2 * 4);
    EXPECT_EQ(b.left(2), QByteArray("BM"));
    EXPECT_EQ(le32(b, 2), static_cast<quint32>(b.size())); // file size
    EXPECT_EQ(le32(b, 10), 54u);                           // pixel offset
    EXPECT_EQ(le32(b, 14), 40u);                           // information header size
    EXPECT_EQ(le32(b, 18), 3u);
    EXPECT_EQ(le32(b, 22), 2u); // positive: bottom-up
    EXPECT_EQ(le16(b, 26), 1u);
    EXPECT_EQ(le16(b, 28), 32u);
    EXPECT_EQ(le32(b, 30), 0u); // uncompressed
    EXPECT_EQ(le32(b, 34), 24u);
    // First stored row is the bottom one: B, G, R, A.
    EXPECT_EQ(b.mid(54, 4), QByteArray("\xC0\xB0\xA0\xFF", 4));
    EXPECT_EQ(b.mid(62, 4), QByteArray("\xFF\xFF\xFF\x01", 4));
    EXPECT_EQ(b.mid(66, 4), QByteArray("\x30\x20\x10\xFF", 4));
    EXPECT_EQ(b.mid(70, 4), QByteArray("\x60\x50\x40\x80", 4));
    // And Qt's own reader agrees on the colours.
    QImage back;
    ASSERT_TRUE(back.loadFromData(b, "BMP"));
    EXPECT_EQ(back.size(), img.size());
    EXPECT_EQ(back.pixel(0, 1) & 0xFFFFFFu, 0xA0B0C0u);
    EXPECT_EQ(back.pixel(2, 0) & 0xFFFFFFu, 0x708090u);
}

// ---- JPEG ----

// The luminance table of the JPEG standard (Annex K), in natural order.
constexpr std::array<int, 64> kStdLuminance{
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};

// The table a baseline encoder writes at quality q: the standard one scaled by 5000 / q below 50,
// by 200 − 2q from 50 on, rounded, kept within 1 … 255.
std::array<int, 64> expectedLuminance(int q) {
    const int scale = q < 50 ? 5000 / q : 200 - 2 * q;
    std::array<int, 64> t{};
    for (int i = 0; i < 64; ++i)
        t[i] = std::clamp((kStdLuminance[i] * scale + 50) / 100, 1, 255);
    return t;
}

struct JpegRead {
    std::array<int, 64> luminance{};
    int width = 0, height = 0;
};

struct QuietErrors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

bool readJpegHeader(const QByteArray& file, JpegRead& out) {
    jpeg_decompress_struct cinfo{};
    QuietErrors err{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<QuietErrors*>(c->err)->jump, 1);
    };
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(file.constData()),
                 static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    for (int i = 0; i < 64; ++i)
        out.luminance[i] = cinfo.quant_tbl_ptrs[0]->quantval[i];
    out.width = static_cast<int>(cinfo.image_width);
    out.height = static_cast<int>(cinfo.image_height);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

TEST(JpegWriter, QuantisationTablesFollowTheQuality) {
    const QImage img = mapLikePicture();
    for (const int q : {50, 100, 1, 75, 23, 99}) {
        const EncodedImage e = encodeJpeg(img, q);
        ASSERT_TRUE(e.ok()) << e.error.toStdString();
        JpegRead r;
        ASSERT_TRUE(readJpegHeader(e.bytes, r)) << "quality " << q;
        EXPECT_EQ(r.luminance, expectedLuminance(q)) << "quality " << q;
        EXPECT_EQ(r.width, img.width());
        EXPECT_EQ(r.height, img.height());
    }
}

TEST(JpegWriter, DefaultsAreTheLibrarysOwnQuality) {
    JpegRead r;
    ASSERT_TRUE(readJpegHeader(encodeJpeg(mapLikePicture(), std::nullopt).bytes, r));
    EXPECT_EQ(r.luminance, expectedLuminance(75));
}

TEST(JpegWriter, DecodesToThePicture) {
    const QImage img = mapLikePicture();
    QImage back;
    ASSERT_TRUE(back.loadFromData(encodeJpeg(img, 100).bytes, "JPEG"));
    ASSERT_EQ(back.size(), img.size());
    // Quality 100 stays within a few steps of every colour away from the road's edges.
    const QRgb a = img.pixel(300, 20), b = back.pixel(300, 20);
    EXPECT_NEAR(qRed(a), qRed(b), 12);
    EXPECT_NEAR(qGreen(a), qGreen(b), 12);
    EXPECT_NEAR(qBlue(a), qBlue(b), 12);
}

// ---- PNG ----

struct PngChunks {
    QByteArray ihdr;
    QByteArray idat; // all IDAT chunks joined: one zlib stream
};

PngChunks chunksOf(const QByteArray& png) {
    PngChunks c;
    int at = 8;
    while (at + 12 <= png.size()) {
        const quint32 len = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        const QByteArray data = png.mid(at + 8, static_cast<int>(len));
        if (type == "IHDR")
            c.ihdr = data;
        else if (type == "IDAT")
            c.idat += data;
        at += 12 + static_cast<int>(len);
    }
    return c;
}

QByteArray inflateAll(const QByteArray& z) {
    z_stream s{};
    inflateInit(&s);
    QByteArray out;
    std::vector<unsigned char> buf(1 << 16);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(z.constData()));
    s.avail_in = static_cast<uInt>(z.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = buf.data();
        s.avail_out = static_cast<uInt>(buf.size());
        rc = inflate(&s, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buf.data()),
                   static_cast<int>(buf.size() - s.avail_out));
    }
    inflateEnd(&s);
    return rc == Z_STREAM_END ? out : QByteArray();
}

// zlib's own stream of `raw` at `level`, with libpng's settings for filtered rows.
QByteArray deflateAt(const QByteArray& raw, int level) {
    z_stream s{};
    deflateInit2(&s, level, Z_DEFLATED, 15, 8, Z_FILTERED);
    QByteArray out(static_cast<int>(deflateBound(&s, static_cast<uLong>(raw.size()))),
                   Qt::Uninitialized);
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
    s.avail_in = static_cast<uInt>(raw.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(static_cast<int>(s.total_out));
    deflateEnd(&s);
    return out;
}

TEST(PngWriter, ZlibStreamIsTheOneOfTheLevel) {
    const QImage img = mapLikePicture(400, 240);
    for (const int level : {5, 2, 4, 9, 1, 0}) {
        const EncodedImage e = encodePng(img, level, PngChannels::Rgb);
        ASSERT_TRUE(e.ok()) << e.error.toStdString();
        const PngChunks c = chunksOf(e.bytes);
        ASSERT_GE(c.idat.size(), 2);
        // The header's level bits: 0 for levels 0-1, 1 for 2-5, 2 for 6, 3 for 7-9.
        const int flevel = (static_cast<unsigned char>(c.idat[1]) >> 6) & 3;
        const int expectedFlevel = level < 2 ? 0 : level < 6 ? 1 : level == 6 ? 2 : 3;
        EXPECT_EQ(flevel, expectedFlevel) << "level " << level;
        if (level == 0)
            continue; // stored blocks are cut to the writer's buffers: nothing more to compare
        // The bits do not tell 2 from 5: the whole stream is zlib's own at that level.
        const QByteArray raw = inflateAll(c.idat);
        ASSERT_EQ(raw.size(), 240 * (1 + 400 * 3)) << "level " << level;
        EXPECT_EQ(c.idat, deflateAt(raw, level)) << "level " << level;
        if (level > 1) {
            EXPECT_NE(c.idat, deflateAt(raw, level - 1)) << "level " << level;
        }
    }
}

TEST(PngWriter, OverlayBitmapKeepsItsAlphaExactly) {
    QImage img(4, 3, QImage::Format_ARGB32);
    img.fill(0x01FFFFFFu); // the overlay's clear colour
    img.setPixel(1, 1, 0xFFFF0000u);
    img.setPixel(2, 1, 0x80102030u);
    const EncodedImage e = encodePng(img, std::nullopt, PngChannels::Rgba);
    ASSERT_TRUE(e.ok());
    EXPECT_EQ(static_cast<unsigned char>(chunksOf(e.bytes).ihdr.at(9)), 6); // RGB with alpha
    QImage back;
    ASSERT_TRUE(back.loadFromData(e.bytes, "PNG"));
    back = back.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(back.pixel(x, y), img.pixel(x, y)) << x << "," << y;
}

// ---- saving ----

TEST(MapPictureFile, EachExtensionWritesItsFormat) {
    QTemporaryDir dir;
    const QImage img = mapLikePicture();
    struct Case {
        const char* name;
        const char* magic;
    };
    for (const Case& c : {Case{"a.bmp", "BM"}, Case{"b.PNG", "\x89PNG"},
                          Case{"c.JPG", "\xFF\xD8\xFF"}, Case{"d.jpeg", "\xFF\xD8\xFF"}}) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        const auto error = saveMapPicture(img, path, 50);
        ASSERT_FALSE(error) << c.name << ": " << error->toStdString();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_TRUE(f.readAll().startsWith(c.magic)) << c.name;
    }
    // Compression 50 gives quality 50 and level 5.
    QFile jpg(dir.filePath("c.JPG")), png(dir.filePath("b.PNG"));
    ASSERT_TRUE(jpg.open(QIODevice::ReadOnly) && png.open(QIODevice::ReadOnly));
    JpegRead r;
    ASSERT_TRUE(readJpegHeader(jpg.readAll(), r));
    EXPECT_EQ(r.luminance, expectedLuminance(50));
    const PngChunks c = chunksOf(png.readAll());
    EXPECT_EQ(c.idat, deflateAt(inflateAll(c.idat), 5));
}

TEST(MapPictureFile, FailuresAreToldAndLeaveNoFile) {
    QTemporaryDir dir;
    const QImage img = mapLikePicture(20, 10);
    // An extension that names no picture format: told, nothing written.
    const auto unknown = saveMapPicture(img, dir.filePath("map.gif"), 50);
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->contains(QStringLiteral(".gif")));
    // A folder that does not exist: told, nothing left behind.
    const QString missingPath = dir.filePath("no/such/map.png");
    const auto missing = saveMapPicture(img, missingPath, 50);
    ASSERT_TRUE(missing);
    EXPECT_EQ(*missing, QStringLiteral("地図経路・メモ画像を保存できませんでした。\n"
                                       "保存先のフォルダーがありません。\nファイル: ") +
                            missingPath);
    // No picture at all: said in Japanese, nothing written.
    for (const char* name : {"null.png", "null.jpg"}) {
        SCOPED_TRACE(name);
        const auto null = saveMapPicture(QImage(), dir.filePath(QString::fromLatin1(name)), 50);
        ASSERT_TRUE(null);
        EXPECT_EQ(*null, QStringLiteral(
                             "地図経路・メモ画像を作れませんでした。\n保存する画像がありません。"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

// A write that stops part way (here at the process's file-size limit, as a quota would stop it):
// the old picture stays whole, no temporary file is left, and the user is told why in Japanese.
// Pictures below and above the size that buffered writers keep before writing.
TEST(MapPictureFile, AWriteStoppedPartWayKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.png"));
    ASSERT_FALSE(saveMapPicture(mapLikePicture(20, 10), path, 50));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    ASSERT_LT(before.size(), kFileSizeLimit);
    const QString expected = QStringLiteral("地図経路・メモ画像を保存できませんでした。\n"
                                            "ファイルが大きすぎて保存できません。\nファイル: ") +
                             path;
    // Compression 0 stores the rows uncompressed: about 7 KB and 29 KB.
    for (const QSize size : {QSize(60, 40), QSize(120, 80)}) {
        SCOPED_TRACE(size.width());
        const QImage larger = mapLikePicture(size.width(), size.height());
        ASSERT_GT(encodePng(larger, 0, PngChannels::Rgb).bytes.size(), kFileSizeLimit);
        // The limit holds for a whole process: the save runs in a child.
        const int status = file_faults::runInChild(
            [&] {
                const auto error = saveMapPicture(larger, path, 0);
                return !error ? 1 : *error == expected ? 0 : 2;
            },
            {kFileSizeLimit, false});
        EXPECT_EQ(status, 0) << "1: saved, 2: another message, other: the child did not end";
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), before);
        f.close();
        EXPECT_EQ(
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("map.png")});
    }
}

} // namespace
} // namespace zelmar::output
