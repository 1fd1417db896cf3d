// The memo work state's section in Memo.ini: written whole in key order, replaced on a second
// save, read back with the defaults, and names that could not read back as their own refused.
#include "overlay/memo_state.h"

#include "platform/ini_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelmar::overlay {
namespace {

// Opened without QIODevice::Text, so "\r\n" reaches the comparisons unchanged. A file that cannot
// be opened reads as an empty string.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The left edge is negative, as on a screen to the left of the main one, and the two flags differ,
// so both the 0 and the 1 form get written.
MemoData googleView() {
    MemoData d;
    d.MapNo = 0;
    d.MapType = QStringLiteral("roadmap");
    d.Lat = QStringLiteral("35.681236");
    d.Lng = QStringLiteral("139.767125");
    d.Zoom = QStringLiteral("15");
    d.URL = QStringLiteral("https://map.example/old/");
    d.MainFormLeft = -1200;
    d.MainFormTop = 40;
    d.MainFormWidth = 1100;
    d.MainFormHeight = 800;
    d.IsMainFormMaximized = false;
    d.IsPanelSettingVisible = true;
    return d;
}

// Starts from a name without a suffix and follows it through the helpers: "trip" becomes trip.png,
// its section is [trip], and Memo.ini lies in the picture's own folder.
TEST(MemoState, TripWritesItsSectionWithTheTwelveKeysInOrder) {
    QTemporaryDir dir;
    const QString image = memoImageFileName(dir.filePath("trip"));
    EXPECT_EQ(image, dir.filePath("trip.png"));
    EXPECT_EQ(memoSectionName(image), QStringLiteral("trip"));
    EXPECT_EQ(memoIniPath(image), dir.filePath("Memo.ini"));
    ASSERT_FALSE(writeMemoSection(image, googleView()));
    // Comparing the whole text pins the key order, the CRLF line ends and flags written as 0 or 1,
    // and rules out anything extra before or after the section.
    EXPECT_EQ(readAll(dir.filePath("Memo.ini")),
              QStringLiteral("[trip]\r\nMapNo=0\r\nMapType=roadmap\r\nLat=35.681236\r\n"
                             "Lng=139.767125\r\nZoom=15\r\nURL=https://map.example/old/\r\n"
                             "MainFormLeft=-1200\r\nMainFormTop=40\r\nMainFormWidth=1100\r\n"
                             "MainFormHeight=800\r\nIsMainFormMaximized=0\r\n"
                             "IsPanelSettingVisible=1\r\n"));
    // The fallback is a fresh MemoData, not googleView(), so this call does not hand in the values
    // expected back.
    const auto back = readMemoSection(image, MemoData{});
    ASSERT_TRUE(back);
    EXPECT_EQ(back->MapType, QStringLiteral("roadmap"));
    EXPECT_EQ(back->mainFormRect(), QRect(-1200, 40, 1100, 800));
    EXPECT_TRUE(back->IsPanelSettingVisible);
}

TEST(MemoState, ResaveReplacesOnlyThatSection) {
    QTemporaryDir dir;
    const QString trip = dir.filePath("trip.png"), other = dir.filePath("other.png");
    ASSERT_FALSE(writeMemoSection(trip, googleView()));
    // Differs from the first state in Zoom alone, which is enough to tell at the end whose section
    // was read.
    MemoData o = googleView();
    o.Zoom = QStringLiteral("9");
    ASSERT_FALSE(writeMemoSection(other, o));
    // Lat, Lng, MapType and Zoom are left unset on purpose: a value of the old [trip] section that
    // survived the second save would show through them.
    MemoData goo;
    goo.MapNo = 2;
    goo.URL = QStringLiteral("https://goo.example/map/latlon/E139/zoom/9/");
    goo.IsMainFormMaximized = true;
    ASSERT_FALSE(writeMemoSection(trip, goo));

    const QString text = readAll(dir.filePath("Memo.ini"));
    EXPECT_EQ(text.count(QStringLiteral("[trip]")), 1);
    // One MapNo for each of the two pictures; old keys left behind in [trip] would make it three.
    EXPECT_EQ(text.count(QStringLiteral("MapNo=")), 2);
    // The rewritten section holds no key of the old one.
    const auto t = readMemoSection(trip, MemoData{});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->MapNo, 2);
    EXPECT_EQ(t->URL, goo.URL);
    EXPECT_EQ(t->Lat, QString());
    EXPECT_TRUE(t->IsMainFormMaximized);
    // [other] was added after [trip], so this also checks that replacing a section stops at the
    // next header.
    const auto kept = readMemoSection(other, MemoData{});
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Zoom, QStringLiteral("9"));
}

TEST(MemoState, MissingKeysTakeTheDefaultsAndGooHidesThePanel) {
    QTemporaryDir dir;
    QFile f(dir.filePath("Memo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // [empty] is a section without keys, [odd] has a map number outside those used elsewhere here,
    // and [text] has one that is no number.
    f.write("[empty]\r\n[partial]\r\nMapNo=1\r\nZoom=12\r\n[goo]\r\nMapNo="
            "2\r\nIsPanelSettingVisible=1\r\n"
            "[odd]\r\nMapNo=3\r\n[text]\r\nMapNo=abc\r\n");
    f.close();
    // Stands for the window as it is now. Each window value is distinct and both flags are true,
    // so a fallback taken from here can be recognised.
    MemoData current;
    current.MainFormLeft = 10;
    current.MainFormTop = 20;
    current.MainFormWidth = 900;
    current.MainFormHeight = 700;
    current.IsMainFormMaximized = true;
    current.IsPanelSettingVisible = true;

    // No section gives no result at all, whereas the bare header [empty] below gives a state with
    // MapNo -1.
    EXPECT_FALSE(readMemoSection(dir.filePath("none.png"), current));
    const auto empty = readMemoSection(dir.filePath("empty.png"), current);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->MapNo, -1);
    // Missing keys fall back in two ways: a map field such as MapType becomes empty, while the
    // window's place, size and flags come from `current`.
    const auto partial = readMemoSection(dir.filePath("partial.png"), current);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->MapNo, 1);
    EXPECT_EQ(partial->Zoom, QStringLiteral("12"));
    EXPECT_EQ(partial->MapType, QString());
    EXPECT_EQ(partial->mainFormRect(), QRect(10, 20, 900, 700));
    EXPECT_TRUE(partial->IsMainFormMaximized);
    EXPECT_TRUE(partial->IsPanelSettingVisible);
    const auto goo = readMemoSection(dir.filePath("goo.png"), current);
    ASSERT_TRUE(goo);
    EXPECT_FALSE(goo->IsPanelSettingVisible); // saved as shown: a goo map never shows it
    // An unknown number and a text both end as -1, the same value as a missing MapNo.
    EXPECT_EQ(readMemoSection(dir.filePath("odd.png"), current)->MapNo, -1);
    EXPECT_EQ(readMemoSection(dir.filePath("text.png"), current)->MapNo, -1);
}

TEST(MemoState, NamesOfEveryKindRoundTripOrAreRefused) {
    QTemporaryDir dir;
    // Brackets, "=", ";" and non-Latin letters stand as section names as they are.
    for (const QString& name :
         {QStringLiteral("[trip]"), QStringLiteral("a=b"), QStringLiteral("]x["),
          QStringLiteral(";note"), QStringLiteral("旅行 2024.05"), QStringLiteral("a.b.c")}) {
        const QString image = dir.filePath(name + QStringLiteral(".png"));
        EXPECT_FALSE(memoNameProblem(image)) << name.toStdString();
        MemoData d = googleView();
        // The name doubles as the Zoom value, so each section carries proof of the picture it
        // belongs to.
        d.Zoom = name;
        ASSERT_FALSE(writeMemoSection(image, d)) << name.toStdString();
    }
    for (const QString& name :
         {QStringLiteral("[trip]"), QStringLiteral("a=b"), QStringLiteral("]x["),
          QStringLiteral(";note"), QStringLiteral("旅行 2024.05"), QStringLiteral("a.b.c")}) {
        // Reading waits until all six sections stand in the one Memo.ini; reading each straight
        // after its own save would miss a later name that replaced or hid an earlier one.
        const auto back = readMemoSection(dir.filePath(name + QStringLiteral(".png")), MemoData{});
        ASSERT_TRUE(back) << name.toStdString();
        EXPECT_EQ(back->Zoom, name) << "read another picture's section for " << name.toStdString();
    }
    // Names the file would not read back as their own are refused with a reason.
    for (const QString& name :
         {QStringLiteral("two\nlines"), QStringLiteral("cr\rx"), QStringLiteral(" lead"),
          QStringLiteral("trail "), QStringLiteral("tab\tin")}) {
        // No picture or Memo.ini is created for these names, so the refusal rests on the name
        // alone.
        const auto problem = memoNameProblem(dir.filePath(name + QStringLiteral(".png")));
        ASSERT_TRUE(problem) << name.toStdString();
        EXPECT_TRUE(problem->contains(QStringLiteral("使えません")));
    }
}

TEST(MemoState, AnotherPictureDifferingOnlyInCaseIsNotOverwritten) {
    QTemporaryDir dir;
    const QString trip = dir.filePath("trip.png");
    // An empty file is enough: the conflict depends on a picture of that name being there, not on
    // what it contains.
    QFile png(trip);
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.close();
    ASSERT_FALSE(writeMemoSection(trip, googleView()));
    const auto problem = memoNameProblem(dir.filePath("Trip.png"));
    ASSERT_TRUE(problem);
    // The message names the picture already there, trip.png, and not the Trip.png that was asked
    // for.
    EXPECT_TRUE(problem->contains(QStringLiteral("trip.png")));
    // Without that picture the old section is only a leftover and may be replaced.
    QFile::remove(trip);
    // The [trip] section is still in Memo.ini at this point; only the picture is gone.
    EXPECT_FALSE(memoNameProblem(dir.filePath("Trip.png")));
    // Saving the same picture again is no conflict.
    EXPECT_FALSE(memoNameProblem(trip));
}

// A Memo.ini in code page 932 (as a Japanese editor saves it) keeps its Japanese memo names
// when another state is saved beside them; one that cannot be read says why, where it read as a
// picture without a section.
TEST(MemoState, ACodePage932MemoIniKeepsItsNamesAndOneNotReadSaysWhy) {
    QTemporaryDir dir;
    const QString ini = dir.filePath("Memo.ini");
    // Each call replaces the whole file. The QFile closes when the lambda returns, so the bytes
    // are written out before the next read.
    const auto put = [&ini](const QByteArray& bytes) {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // "[東京駅]" in code page 932.
    put("[\x93\x8c\x8b\x9e\x89\x77]\r\nMapNo=1\r\nZoom=12\r\n");
    // Each of the three characters takes two bytes, and the last byte, 0x77, is "w" in ASCII: the
    // name matches only if the bytes are decoded in pairs.
    const auto station = readMemoSection(dir.filePath(QStringLiteral("東京駅.png")), MemoData{});
    ASSERT_TRUE(station);
    EXPECT_EQ(station->MapNo, 1);
    ASSERT_FALSE(writeMemoSection(dir.filePath("trip.png"), googleView()));
    // readAll decodes as UTF-8, so this match also shows that the save rewrote the file in UTF-8,
    // with the old section still first.
    EXPECT_TRUE(readAll(ini).startsWith(QStringLiteral("[東京駅]\r\nMapNo=1\r\nZoom=12\r\n")));
    EXPECT_EQ(readMemoSection(dir.filePath(QStringLiteral("東京駅.png")), MemoData{})->Zoom, "12");
    EXPECT_FALSE(memoIniProblem(dir.filePath("trip.png")));

    // Both rows contain a [trip] section with a valid MapNo, so an empty result means the file was
    // not read, not that the section is missing. The first row is 17 bytes over the limit: 8 for
    // the header line and 9 for the MapNo line. In the second, a lone 0x80 cannot begin a UTF-8
    // character.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } unread[]{
        {"larger than a settings file may be",
         "[trip]\r\nMapNo=0\r\n" + QByteArray(zelmar::platform::kMaxIniFileBytes, ';'),
         "大きすぎる"},
        {"neither UTF-8 nor code page 932", "[trip]\r\nMapNo=0\r\nLat=\x80\r\n", "文字コード"},
    };
    for (const auto& c : unread) {
        SCOPED_TRACE(c.name);
        put(c.bytes);
        EXPECT_FALSE(readMemoSection(dir.filePath("trip.png"), MemoData{}));
        // readMemoSection gives the same empty result for an absent section and an unreadable
        // file; this call tells the two apart.
        const std::optional<QString> problem = memoIniProblem(dir.filePath("trip.png"));
        ASSERT_TRUE(problem);
        EXPECT_TRUE(problem->contains(QStringLiteral("Memo.ini")));
        EXPECT_TRUE(problem->contains(QString::fromUtf8(c.reason))) << problem->toStdString();
    }
}

TEST(MemoState, PictureNamesAndTheNoDataMessage) {
    EXPECT_EQ(memoImageFileName(QStringLiteral("/d/trip.png")), QStringLiteral("/d/trip.png"));
    // The suffix is recognised in either case and kept as typed.
    EXPECT_EQ(memoImageFileName(QStringLiteral("/d/trip.PNG")), QStringLiteral("/d/trip.PNG"));
    // Another suffix is added to, not replaced, so trip.jpg does not end up sharing a picture and
    // section with trip.png.
    EXPECT_EQ(memoImageFileName(QStringLiteral("/d/trip.jpg")), QStringLiteral("/d/trip.jpg.png"));
    // Only the last suffix is cut off; dots inside the name belong to the section name.
    EXPECT_EQ(memoSectionName(QStringLiteral("/d/a.b.png")), QStringLiteral("a.b"));
    EXPECT_EQ(memoNoDataMessage(QStringLiteral("trip")),
              QStringLiteral("\"trip\"のデータはありませんでした。"));
}

} // namespace
} // namespace zelmar::overlay
