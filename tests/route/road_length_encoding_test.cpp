#include "route/road_length_encoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelmar::route {
namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

QByteArray bytes(std::initializer_list<unsigned char> b) {
    return QByteArray(reinterpret_cast<const char*>(std::data(b)),
                      static_cast<qsizetype>(b.size()));
}

// "自宅,1" in code page 932.
const QByteArray kJitaku932 = bytes({0x8e, 0xa9, 0x91, 0xee, 0x2c, 0x31});

TEST(RoadLengthEncoding, ReadingFollowsTheByteOrderMarkElseUtf8ElseCodePage932) {
    struct Row {
        const char* name;
        QByteArray file;
        const char* text;
    };
    const Row rows[] = {
        {"code page 932", kJitaku932, "自宅,1"},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + u("自宅,1").toUtf8(), "自宅,1"},
        {"UTF-16 LE with its mark", bytes({0xff, 0xfe, 0xea, 0x81, 0x85, 0x5b, 0x2c, 0x00}),
         "自宅,"},
        {"UTF-16 BE with its mark", bytes({0xfe, 0xff, 0x81, 0xea, 0x5b, 0x85, 0x00, 0x2c}),
         "自宅,"},
        // Not code page 932 (0xE5 0xAE 0x85 ends on a lead byte), valid UTF-8.
        {"UTF-8 without a mark", u("自宅").toUtf8(), "自宅"},
        // Valid code page 932 as well (other characters there): UTF-8 comes first.
        {"UTF-8 that is also code page 932", u("出発時刻,09:05").toUtf8(), "出発時刻,09:05"},
        {"plain ASCII", QByteArray("1,a"), "1,a"},
        {"neither: bad bytes replaced", bytes({0x31, 0x80, 0x32, 0x81}),
         "1\xEF\xBF\xBD"
         "2\xEF\xBF\xBD"},
        {"nothing", QByteArray(), ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DecodeRoadLengthFile(r.file), u(r.text));
    }
    // The fixture holds what it says: those UTF-8 bytes read as other text in code page 932.
    const std::optional<QString> as932 = FromCodePage932(u("出発時刻,09:05").toUtf8());
    ASSERT_TRUE(as932);
    EXPECT_NE(*as932, u("出発時刻,09:05"));
}

TEST(RoadLengthEncoding, WrittenInCodePage932WithCrLfAndNoMark) {
    EXPECT_EQ(EncodeRoadLengthFile({u("自宅,1"), QStringLiteral("x")}),
              kJitaku932 + QByteArray("\r\nx\r\n"));
    // Full-width tilde and minus as Japanese systems have them.
    EXPECT_EQ(EncodeRoadLengthFile({u("～－")}), bytes({0x81, 0x60, 0x81, 0x7c, 0x0d, 0x0a}));
}

TEST(RoadLengthEncoding, TextCodePage932CannotKeepIsWrittenAsUtf8WithItsMark) {
    // An emoji has no code; a wave dash would come back as a full-width tilde.
    for (const char* name : {"家族旅行 \xF0\x9F\x9A\x97", "〜", "Ærø"}) {
        SCOPED_TRACE(name);
        const QStringList lines{u(name)};
        const QByteArray file = EncodeRoadLengthFile(lines);
        EXPECT_TRUE(file.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(SplitFileLines(DecodeRoadLengthFile(file)), lines);
    }
}

TEST(RoadLengthEncoding, LinesEndAtCrLfLfOrCr) {
    EXPECT_EQ(SplitFileLines(QStringLiteral("a\r\nb\nc\rd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d")}));
    EXPECT_EQ(SplitFileLines(QStringLiteral("a\r\n\r\nb\r\n")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_TRUE(SplitFileLines(QString()).isEmpty());
}

TEST(RoadLengthEncoding, FilesTooLargeOrMissingAreNotRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.txt"));
    QFile big(path);
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(QByteArray(kMaxRoadLengthFileBytes + 1, 'x'));
    big.close();
    EXPECT_FALSE(ReadRoadLengthFile(path));
    EXPECT_FALSE(ReadRoadLengthFile(dir.filePath(QStringLiteral("none.txt"))));
}

} // namespace
} // namespace zelmar::route
