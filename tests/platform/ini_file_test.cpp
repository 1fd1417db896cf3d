#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zelmar::platform::IniFile;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("Config.ini")); }
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
    IniFile ini(path());
    EXPECT_EQ(ini.readString("URL", "Value", "GoogleMap.html"), "GoogleMap.html");
    EXPECT_EQ(ini.readInteger("Speed", "0", 40), 40);
    EXPECT_TRUE(ini.readBool("ChangeCursor", "Value", true));
    EXPECT_FALSE(ini.sectionExists("URL"));
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, WritesTheExactSectionAndKeyFormat) {
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("URL", "Value", "GoogleMap.html"));
    ASSERT_TRUE(ini.writeBool("Yard", "Value", true));
    ASSERT_TRUE(ini.writeInteger("Speed", "0", 40));
    ASSERT_TRUE(ini.writeInteger("Speed", "1", 80));
    ASSERT_TRUE(ini.writeBool("Yard", "Value", false)); // rewrite in place
    EXPECT_EQ(readAll(path()), QByteArray("[URL]\r\nValue=GoogleMap.html\r\n\r\n"
                                          "[Yard]\r\nValue=0\r\n\r\n"
                                          "[Speed]\r\n0=40\r\n1=80\r\n"));
}

TEST_F(IniFileTest, JapaneseTextRoundTrips) {
    IniFile ini(path());
    const QString title = QStringLiteral("東京都千代田区丸の内－Googleマップ");
    ASSERT_TRUE(ini.writeString("MyFavorite0", "Title", title));
    ASSERT_TRUE(ini.writeString("MapType", "Value", QStringLiteral("航空写真")));
    EXPECT_EQ(IniFile(path()).readString("MyFavorite0", "Title", ""), title);
    EXPECT_EQ(IniFile(path()).readString("MapType", "Value", ""), QStringLiteral("航空写真"));
    EXPECT_TRUE(readAll(path()).contains(title.toUtf8()));
}

TEST_F(IniFileTest, ReadsFilesWrittenByOtherEditors) {
    // A BOM, LF endings, spaces around "=", comments, other case in names.
    writeAll(path(), "\xEF\xBB\xBF; settings\n[form]\n Width = 800 \nHeight=$1F4\nTop=abc\n"
                     "[IEVer]\nValue=0x0B\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("Form", "Width", 0), 800);
    EXPECT_EQ(ini.readInteger("Form", "Height", 0), 500);
    EXPECT_EQ(ini.readInteger("Form", "Top", 50), 50) << "not a number: the default";
    EXPECT_EQ(ini.readInteger("IEVer", "Value", 0), 11);
    EXPECT_EQ(ini.readSectionKeys("Form"), QStringList({"Width", "Height", "Top"}));
}

TEST_F(IniFileTest, BooleansCountAnyNonZeroAsTrue) {
    writeAll(path(), "[A]\nz=0\none=1\ntwo=2\nneg=-1\ntext=yes\n");
    IniFile ini(path());
    EXPECT_FALSE(ini.readBool("A", "z", true));
    EXPECT_TRUE(ini.readBool("A", "one", false));
    EXPECT_TRUE(ini.readBool("A", "two", false));
    EXPECT_TRUE(ini.readBool("A", "neg", false));
    EXPECT_FALSE(ini.readBool("A", "text", false)) << "unreadable: the default";
}

TEST_F(IniFileTest, NewKeyGoesIntoItsOwnSectionNotAtTheEnd) {
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("MyFavorite0", "Title", "a"));
    ASSERT_TRUE(ini.writeString("MyFavorite1", "Title", "b"));
    ASSERT_TRUE(ini.writeString("MyFavorite0", "Zoom", "14"));
    EXPECT_EQ(IniFile(path()).readSectionKeys("MyFavorite0"), QStringList({"Title", "Zoom"}));
    EXPECT_EQ(IniFile(path()).readSectionKeys("MyFavorite1"), QStringList({"Title"}));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKeyLeaveTheRest) {
    IniFile ini(path());
    ini.writeString("MyFavorite0", "Title", "a");
    ini.writeString("MyFavorite1", "Title", "b");
    ini.writeString("MyFavorite1", "Lat", "35");
    ini.writeString("MyFavorite2", "Title", "c");
    ASSERT_TRUE(ini.eraseSection("MyFavorite1"));
    ASSERT_TRUE(ini.deleteKey("MyFavorite2", "Title"));
    EXPECT_EQ(ini.readSections(), QStringList({"MyFavorite0", "MyFavorite2"}));
    EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""), "a");
    EXPECT_FALSE(ini.valueExists("MyFavorite2", "Title"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotCorruptTheFile) {
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("URL", "Value", "a\r\n[Evil]\nx=1"));
    EXPECT_FALSE(ini.sectionExists("Evil"));
    EXPECT_EQ(ini.readString("URL", "Value", ""), "a  [Evil] x=1");
}

TEST_F(IniFileTest, FailedWriteKeepsTheOldFileAndReportsIt) {
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("URL", "Value", "old"));
    // A folder that does not exist makes the write fail.
    IniFile bad(dir.filePath("no/such/folder/Config.ini"));
    EXPECT_FALSE(bad.writeString("URL", "Value", "x"));
    EXPECT_FALSE(bad.lastError().isEmpty());
    EXPECT_EQ(ini.readString("URL", "Value", ""), "old");
}

TEST_F(IniFileTest, BatchAppliesItsEditsInOrderInOneReplacement) {
    using zelmar::platform::IniEdit;
    IniFile ini(path());
    EXPECT_TRUE(ini.apply({IniEdit::erase("Nothing")}));
    EXPECT_FALSE(QFile::exists(path())) << "an edit that changes nothing writes no file";

    ASSERT_TRUE(ini.writeString("A", "x", "1"));
    ASSERT_TRUE(ini.writeString("B", "y", "2"));
    ASSERT_TRUE(ini.apply({IniEdit::write("A", "x", "3"), IniEdit::erase("B"),
                           IniEdit::write("C", "z", "4"), IniEdit::write("A", "w", "5")}));
    EXPECT_EQ(readAll(path()), QByteArray("[A]\r\nx=3\r\nw=5\r\n\r\n[C]\r\nz=4\r\n"));

    IniFile bad(dir.filePath("no/such/folder/Config.ini"));
    EXPECT_FALSE(bad.apply({IniEdit::write("A", "x", "9"), IniEdit::erase("C")}));
    EXPECT_FALSE(bad.lastError().isEmpty());
}
