/*
 * Pins down how settings files are read, edited and written back, down to the exact bytes. Most
 * tests put bytes on disk with writeAll or through an IniFile, act through an IniFile, then
 * compare the values it returns or the raw file from readAll. A snapshot keeps the content and
 * status of one reading, and the tests expect writes to be refused when that status is
 * Undecodable, TooLarge or Unreadable. The later tests make writes fail on a full disk and at a
 * file-size limit, and check that the old file survives.
 */
#include "platform/ini_file.h"

#include "tests/file_faults_common/limited_child.h"
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using zelmar::platform::IniFile;

namespace {

// A file that cannot be opened gives empty bytes, so a comparison with expected content fails
// instead of crashing.
QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this helper but not the calling
// test. The QFile destructor closes the file, so the bytes are on disk when the caller goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Nothing exists at this path until a test writes it, and each test gets its own folder.
    QString path() const { return dir.filePath(QStringLiteral("Config.ini")); }
};

} // namespace

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByReading) {
    IniFile ini(path());
    EXPECT_EQ(ini.readString("URL", "Value", "GoogleMap.html"), "GoogleMap.html");
    EXPECT_EQ(ini.readInteger("Speed", "0", 40), 40);
    EXPECT_TRUE(ini.readBool("ChangeCursor", "Value", true));
    EXPECT_FALSE(ini.sectionExists("URL"));
    // Reading must not leave an empty file behind.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFileTest, WritesTheExactSectionAndKeyFormat) {
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("URL", "Value", "GoogleMap.html"));
    ASSERT_TRUE(ini.writeBool("Yard", "Value", true));
    ASSERT_TRUE(ini.writeInteger("Speed", "0", 40));
    ASSERT_TRUE(ini.writeInteger("Speed", "1", 80));
    ASSERT_TRUE(ini.writeBool("Yard", "Value", false)); // rewrite in place
    // Sections stand in the order of their first write with a blank line between them and none
    // after the last. Yard keeps its place although it was rewritten after Speed was added, and
    // booleans are stored as 1 and 0.
    EXPECT_EQ(readAll(path()), QByteArray("[URL]\r\nValue=GoogleMap.html\r\n\r\n"
                                          "[Yard]\r\nValue=0\r\n\r\n"
                                          "[Speed]\r\n0=40\r\n1=80\r\n"));
}

TEST_F(IniFileTest, JapaneseTextRoundTrips) {
    IniFile ini(path());
    const QString title = QStringLiteral("東京都千代田区丸の内－Googleマップ");
    ASSERT_TRUE(ini.writeString("MyFavorite0", "Title", title));
    ASSERT_TRUE(ini.writeString("MapType", "Value", QStringLiteral("航空写真")));
    // A new IniFile does the reading, so the title has to come from the disk and not from anything
    // the writing object holds.
    EXPECT_EQ(IniFile(path()).readString("MyFavorite0", "Title", ""), title);
    EXPECT_EQ(IniFile(path()).readString("MapType", "Value", ""), QStringLiteral("航空写真"));
    EXPECT_TRUE(readAll(path()).contains(title.toUtf8()));
}

TEST_F(IniFileTest, ReadsFilesWrittenByOtherEditors) {
    // A BOM, LF endings, spaces around "=", comments, other case in names.
    writeAll(path(), "\xEF\xBB\xBF; settings\n[form]\n Width = 800 \nHeight=$1F4\nTop=abc\n"
                     "[IEVer]\nValue=0x0B\n");
    IniFile ini(path());
    // The file says "[form]" and " Width = 800 ": section names match without regard to case, and
    // spaces around key and value are dropped.
    EXPECT_EQ(ini.readInteger("Form", "Width", 0), 800);
    // A leading "$" marks hexadecimal, as "0x" does below: $1F4 is 256 + 240 + 4 = 500.
    EXPECT_EQ(ini.readInteger("Form", "Height", 0), 500);
    EXPECT_EQ(ini.readInteger("Form", "Top", 50), 50) << "not a number: the default";
    EXPECT_EQ(ini.readInteger("IEVer", "Value", 0), 11);
    // Keys are listed trimmed and in file order, including Top, whose value is no number.
    EXPECT_EQ(ini.readSectionKeys("Form"), QStringList({"Width", "Height", "Top"}));
}

TEST_F(IniFileTest, BooleansCountAnyNonZeroAsTrue) {
    writeAll(path(), "[A]\nz=0\none=1\ntwo=2\nneg=-1\ntext=yes\n");
    IniFile ini(path());
    // Here and in the next three checks the default is the opposite of the expected result, so
    // falling back to it would fail the test.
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
    // MyFavorite1 already follows, so a key simply appended to the file would land in the wrong
    // section.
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
    // MyFavorite2 is still listed after losing its only key: deleteKey leaves the header, and only
    // eraseSection removes it.
    EXPECT_EQ(ini.readSections(), QStringList({"MyFavorite0", "MyFavorite2"}));
    EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""), "a");
    EXPECT_FALSE(ini.valueExists("MyFavorite2", "Title"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotCorruptTheFile) {
    IniFile ini(path());
    // Written as it stands, this value would add a section header and a key of its own. Each CR
    // and each LF becomes one space instead, hence two spaces before "[Evil]" and one before
    // "x=1".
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
    // Erasing a section that is not there counts as success.
    EXPECT_TRUE(ini.apply({IniEdit::erase("Nothing")}));
    EXPECT_FALSE(QFile::exists(path())) << "an edit that changes nothing writes no file";

    ASSERT_TRUE(ini.writeString("A", "x", "1"));
    ASSERT_TRUE(ini.writeString("B", "y", "2"));
    // The edits run in order: x becomes 3 in place, B goes, C is added at the end, and w joins A
    // although C now follows it.
    ASSERT_TRUE(ini.apply({IniEdit::write("A", "x", "3"), IniEdit::erase("B"),
                           IniEdit::write("C", "z", "4"), IniEdit::write("A", "w", "5")}));
    EXPECT_EQ(readAll(path()), QByteArray("[A]\r\nx=3\r\nw=5\r\n\r\n[C]\r\nz=4\r\n"));

    IniFile bad(dir.filePath("no/such/folder/Config.ini"));
    EXPECT_FALSE(bad.apply({IniEdit::write("A", "x", "9"), IniEdit::erase("C")}));
    EXPECT_FALSE(bad.lastError().isEmpty());
}

namespace {

using zelmar::platform::IniEdit;
using zelmar::platform::IniSnapshot;

// A settings file with Japanese text in a section after another.
const QString kSettingsText =
    QStringLiteral("[URL]\r\nValue=GoogleMap.html\r\n[MyFavorite0]\r\nTitle=東京駅-Googleマップ\r\n"
                   "MapNo=0\r\n");

// Encodes text as UTF-16 with its byte order mark. 東 (U+6771) becomes 71 67 in little-endian and
// 67 71 in big-endian order. Characters outside the basic plane need no special care, since
// QString already holds them as two units.
QByteArray utf16(const QString& text, bool littleEndian) {
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF", 2);
    for (const QChar c : text) {
        const char hi = static_cast<char>(c.unicode() >> 8);
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

} // namespace

TEST_F(IniFileTest, ByteOrderMarkedFilesAreReadAsWhatTheyAreAndWrittenBackAsUtf8) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[]{
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF") + kSettingsText.toUtf8()},
        {"UTF-16 little-endian", utf16(kSettingsText, true)},
        {"UTF-16 big-endian", utf16(kSettingsText, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path(), c.bytes);
        IniFile ini(path());
        EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""),
                  QStringLiteral("東京駅-Googleマップ"));
        // The default of -1 tells a stored 0 from a value that was not found.
        EXPECT_EQ(ini.readInteger("MyFavorite0", "MapNo", -1), 0);
        EXPECT_EQ(ini.readString("URL", "Value", ""), "GoogleMap.html");

        ASSERT_TRUE(ini.writeString("URL", "Value", QStringLiteral("YahooMap.html")));
        EXPECT_EQ(readAll(path()),
                  QStringLiteral("[URL]\r\nValue=YahooMap.html\r\n[MyFavorite0]\r\n"
                                 "Title=東京駅-Googleマップ\r\nMapNo=0\r\n")
                      .toUtf8())
            << "written back as plain UTF-8, every other line kept";
    }
}

// Japanese Windows editors and the profile interface save settings in code page 932 without a
// mark. Such a file is read as that and written back as UTF-8 with every title whole; bytes that
// are no text in the encoding found are neither read nor replaced, for a write would store
// replacement characters in their place.
TEST_F(IniFileTest, AFileWithoutAMarkIsUtf8WhenValidElseCodePage932AndNothingIsWrittenBackDamaged) {
    // "東京駅-Googleマップ" in code page 932 (as iconv -t CP932 gives it).
    const QByteArray title932("\x93\x8c\x8b\x9e\x89\x77-Google\x83\x7d\x83\x62\x83\x76");
    const QByteArray plain = kSettingsText.toUtf8();
    // Both readable cases must end in these same bytes: the encoding found on reading is not kept
    // for writing.
    const QByteArray expectedBack =
        QStringLiteral("[URL]\r\nValue=YahooMap.html\r\n[MyFavorite0]\r\n"
                       "Title=東京駅-Googleマップ\r\nMapNo=0\r\n")
            .toUtf8();
    const struct {
        const char* name;
        QByteArray bytes;
    } readable[]{
        {"code page 932",
         "[URL]\r\nValue=GoogleMap.html\r\n[MyFavorite0]\r\nTitle=" + title932 + "\r\nMapNo=0\r\n"},
        {"UTF-8 without a mark", plain},
    };
    for (const auto& c : readable) {
        SCOPED_TRACE(c.name);
        writeAll(path(), c.bytes);
        IniFile ini(path());
        EXPECT_EQ(ini.snapshot().status(), IniSnapshot::Status::Read);
        EXPECT_EQ(ini.readString("MyFavorite0", "Title", ""),
                  QStringLiteral("東京駅-Googleマップ"));
        ASSERT_TRUE(ini.writeString("URL", "Value", QStringLiteral("YahooMap.html")));
        EXPECT_EQ(readAll(path()), expectedBack) << "the title whole, now in UTF-8";
    }

    // 0x83 opens a two-byte character in code page 932, as in 83 7D for マ, so at the end of the
    // file it is half a character. A mark settles the encoding: after a UTF-8 mark there is no
    // second try with code page 932, although the title would be valid there. The extra 0x41
    // leaves the UTF-16 text with an odd number of bytes.
    const struct {
        const char* name;
        QByteArray bytes;
    } undecodable[]{
        // 0x80 stands alone in neither encoding.
        {"neither UTF-8 nor code page 932", "[MyFavorite0]\r\nTitle=" + title932 + "\x80\r\n"},
        {"a lead byte cut off at the end", "[MyFavorite0]\r\nTitle=" + title932 + "\x83"},
        {"a UTF-8 mark before bytes that are no UTF-8", "\xEF\xBB\xBF[URL]\r\nValue=" + title932},
        {"a UTF-16 mark before half a character", utf16(kSettingsText, true) + "\x41"},
    };
    for (const auto& c : undecodable) {
        SCOPED_TRACE(c.name);
        writeAll(path(), c.bytes);
        IniFile ini(path());
        // Status, problem and content are taken from one snapshot, so they describe the same
        // reading.
        const IniSnapshot s = ini.snapshot();
        EXPECT_EQ(s.status(), IniSnapshot::Status::Undecodable);
        EXPECT_TRUE(s.problem().contains(QStringLiteral("文字コード")))
            << s.problem().toStdString();
        EXPECT_FALSE(s.sectionExists("MyFavorite0")) << "nothing is read from it";
        EXPECT_FALSE(ini.writeString("URL", "Value", "x"));
        // The refused write gives the same reason as the reading did.
        EXPECT_EQ(ini.lastError(), s.problem());
        EXPECT_EQ(readAll(path()), c.bytes) << "the file is kept as it was";
    }
}

// A file that begins with two marks: its first line is no header (the second mark stands in
// front of it). Written back, that must stay so, or the old "[Form]" would shadow the write.
TEST_F(IniFileTest, ATextBeginningWithAMarkKeepsItsMeaningWhenWritten) {
    writeAll(path(), "\xEF\xBB\xBF\xEF\xBB\xBF[Form]\r\nWidth=800\r\n");
    IniFile ini(path());
    // The first mark is taken off as the file's own; the second stays as a character before
    // "[Form]", so that line opens no section and Width belongs to none.
    EXPECT_TRUE(ini.readSections().isEmpty());
    ASSERT_TRUE(ini.writeInteger("Form", "Width", 900));
    // The write adds a new [Form] section. If only one mark were written back, the next reading
    // would remove it, see the old header first and return 800.
    EXPECT_EQ(ini.readInteger("Form", "Width", 0), 900);
    EXPECT_EQ(ini.readSections(), QStringList({"Form"}));
    // Both marks and the old lines stay at the front, byte for byte.
    EXPECT_TRUE(readAll(path()).startsWith("\xEF\xBB\xBF\xEF\xBB\xBF[Form]\r\nWidth=800\r\n"));
}

// Found by fuzzing Memo.ini: with two sections of one name (letter case aside), the replaced
// section went to the end behind the second one, which was then read instead.
TEST_F(IniFileTest, ReplacedSectionIsTheOneReadEvenWithDuplicates) {
    writeAll(path(), "[memo]\r\nMapNo=0\r\n[Other]\r\nA=1\r\n[Memo]\r\nMapNo=1\r\n");
    IniFile ini(path());
    // Both spellings, "[memo]" and "[Memo]", are removed before the new section goes to the end; a
    // leftover one would come first and be read as 0 or 1.
    ASSERT_TRUE(ini.replaceSection("Memo", {{"MapNo", "2"}}));
    EXPECT_EQ(ini.readInteger("Memo", "MapNo", -1), 2);
    EXPECT_EQ(ini.readSections(), QStringList({"Other", "Memo"}));
    EXPECT_EQ(ini.readInteger("Other", "A", 0), 1);
}

TEST_F(IniFileTest, CrAloneLfAndCrLfAllEndALine) {
    const QByteArray plain("[Form]\r\nWidth=900\r\nHeight=600\r\n[Yard]\r\nValue=1\r\n");
    // Each case is read with Width=800 and then written with 900, so writtenBack differs from the
    // input in that value as well as in its line ends.
    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray writtenBack;
    } cases[]{
        {"CR", "[Form]\rWidth=800\rHeight=600\r[Yard]\rValue=1\r", plain},
        {"LF", "[Form]\nWidth=800\nHeight=600\n[Yard]\nValue=1\n", plain},
        {"CR LF", "[Form]\r\nWidth=800\r\nHeight=600\r\n[Yard]\r\nValue=1\r\n", plain},
        {"mixed, a blank line, no final line end",
         "[Form]\rWidth=800\nHeight=600\r\n[Yard]\r\rValue=1",
         "[Form]\r\nWidth=900\r\nHeight=600\r\n[Yard]\r\n\r\nValue=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(path(), c.bytes);
        IniFile ini(path());
        EXPECT_EQ(ini.readInteger("Form", "Width", 0), 800);
        EXPECT_EQ(ini.readInteger("Form", "Height", 0), 600);
        EXPECT_TRUE(ini.readBool("Yard", "Value", false));
        EXPECT_EQ(ini.readSections(), QStringList({"Form", "Yard"}));

        ASSERT_TRUE(ini.writeInteger("Form", "Width", 900));
        EXPECT_EQ(readAll(path()), c.writtenBack) << "each line kept, in place, ended by CR LF";
    }
}

TEST_F(IniFileTest, AFileTooLargeOrNotRegularIsNeitherReadNorReplaced) {
    // Just over the limit: junk lines after a real setting.
    QByteArray big("[Yard]\r\nValue=1\r\n");
    const QByteArray junk(79, 'x');
    // Each turn adds 81 bytes, so the file ends between 1 and 81 bytes over the limit.
    while (big.size() <= zelmar::platform::kMaxIniFileBytes)
        big += junk + "\r\n";
    writeAll(path(), big);
    IniFile ini(path());
    const IniSnapshot s = ini.snapshot();
    EXPECT_EQ(s.status(), IniSnapshot::Status::TooLarge);
    EXPECT_TRUE(s.problem().contains(QStringLiteral("大きすぎる"))) << s.problem().toStdString();
    // The setting stands at the very front with the value 1, so reading just a part of the file
    // would give true here.
    EXPECT_FALSE(s.readBool("Yard", "Value", false)) << "nothing is read from it";
    EXPECT_FALSE(ini.writeString("Yard", "Value", "0"));
    EXPECT_FALSE(ini.apply({IniEdit::write("URL", "Value", "x")}));
    EXPECT_EQ(ini.lastError(), s.problem());
    EXPECT_EQ(readAll(path()), big) << "the file is kept as it was";

    // A named pipe would block the reader until someone writes into it.
    const QString fifo = dir.filePath(QStringLiteral("Pipe.ini"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    IniFile pipe(fifo);
    // The snapshot has to return without waiting, although nobody writes to the pipe.
    EXPECT_EQ(pipe.snapshot().status(), IniSnapshot::Status::Unreadable);
    EXPECT_EQ(pipe.readString("URL", "Value", "default"), "default");
    EXPECT_FALSE(pipe.writeString("URL", "Value", "x"));
    EXPECT_FALSE(pipe.lastError().isEmpty());
    EXPECT_FALSE(QFileInfo(fifo).isFile()) << "still the pipe, not replaced by a file";
}

TEST_F(IniFileTest, ASnapshotIsTheFileAsItStoodWhenRead) {
    writeAll(path(), "[Speed]\r\n0=55\r\n[speed]\r\n0=66\r\n1=70\r\n");
    // The snapshot outlives the temporary IniFile it came from, and the file is removed before
    // anything is checked, so the answers can only come from memory.
    const IniSnapshot s = IniFile(path()).snapshot();
    QFile::remove(path());
    EXPECT_EQ(s.status(), IniSnapshot::Status::Read);
    EXPECT_EQ(s.readInteger("SPEED", "0", 0), 55) << "the first of two equal names counts";
    // Key 1 exists only under the second "[speed]"; sections of equal name are not merged, though
    // readSections lists both as spelled.
    EXPECT_FALSE(s.valueExists("Speed", "1")) << "keys of the first section only";
    EXPECT_EQ(s.readSections(), QStringList({"Speed", "speed"}));
    EXPECT_EQ(IniFile(path()).snapshot().status(), IniSnapshot::Status::Missing);
}

TEST_F(IniFileTest, AFullDiskKeepsTheOldFileWholeAndSaysWhy) {
    zelmar::file_faults::SmallTmpfs disk(dir.filePath(QStringLiteral("disk")), 64);
    // Without a mounted disk of its own the test cannot fill one, so it is skipped with the
    // reason.
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    IniFile ini(disk.path() + QStringLiteral("/Config.ini"));
    std::vector<IniEdit> settings;
    for (int i = 0; i < 20; ++i)
        settings.push_back(
            IniEdit::write(QStringLiteral("MyFavorite%1").arg(i), "Title",
                           QStringLiteral("東京都千代田区丸の内%1-Googleマップ").arg(i)));
    ASSERT_TRUE(ini.apply(settings));
    // Taken before the disk is filled, as the state that both failed writes must leave untouched.
    const QByteArray before = readAll(ini.fileName());

    disk.fill();
    // One batch, as the closing writes it, and one key, as a check box does.
    EXPECT_FALSE(ini.apply({IniEdit::write("URL", "Value", "YahooMap.html"),
                            IniEdit::write("Form", "Width", "1000")}));
    EXPECT_FALSE(ini.lastError().isEmpty());
    EXPECT_FALSE(ini.writeBool("NotShowAddress", "Value", true));
    EXPECT_EQ(readAll(ini.fileName()), before) << "the settings file is kept whole";
    EXPECT_EQ(disk.entries(), QStringList({"Config.ini"})) << "no temporary file is left behind";

    disk.unfill();
    ASSERT_TRUE(ini.writeString("URL", "Value", "YahooMap.html")) << ini.lastError().toStdString();
    // The same IniFile works again once there is space. The last favourite is checked because a
    // file cut short would have lost it first.
    EXPECT_EQ(ini.readString("MyFavorite19", "Title", ""),
              QStringLiteral("東京都千代田区丸の内19-Googleマップ"));
}

// The same for any user: the settings grow past the process's file-size limit (as a quota stops
// a write), in a child, since the limit holds for a whole process.
TEST_F(IniFileTest, AWriteStoppedAtTheFileSizeLimitKeepsTheOldFileAndSaysWhy) {
    // The 40 Title lines alone take 2230 bytes in UTF-8 (ten of 55 and thirty of 56), so the batch
    // cannot fit, while the one setting saved first does.
    constexpr qint64 kLimit = 2048;
    IniFile ini(path());
    ASSERT_TRUE(ini.writeString("URL", "Value", "GoogleMap.html"));
    const QByteArray before = readAll(path());
    std::vector<IniEdit> favourites;
    for (int i = 0; i < 40; ++i)
        favourites.push_back(
            IniEdit::write(QStringLiteral("MyFavorite%1").arg(i), "Title",
                           QStringLiteral("東京都千代田区丸の内%1-Googleマップ").arg(i)));
    // The child reports through its exit code, since a failed EXPECT in another process would not
    // reach this one.
    const int result = zelmar::file_faults::runInChild(
        [&] {
            IniFile limited(path());
            if (limited.apply(favourites))
                return 1;
            return limited.lastError().contains(
                       QStringLiteral("ファイルが大きすぎて保存できません。"))
                       ? 0
                       : 2;
        },
        {kLimit, false});
    EXPECT_EQ(result, 0) << "1: written, 2: another message";
    EXPECT_EQ(readAll(path()), before) << "the settings file is kept whole";
    // Hidden is needed because the temporary files of a save have names that begin with a dot.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"Config.ini"}))
        << "no temporary file is left behind";
    ASSERT_TRUE(ini.apply(favourites)) << "without the limit the same settings are written";
    // Shows that the batch really is larger than the limit, so the child's write had to cross it.
    EXPECT_GT(readAll(path()).size(), kLimit);
}
