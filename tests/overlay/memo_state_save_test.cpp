// The memo picture is replaced by a rename of the picture waiting beside it, which the folder
// alone allows: a picture the user may not write is refused and the state stays as it was, and a
// picture saved again by root stays its owner's.
#include "overlay/memo_state_save.h"
#include "tests/file_faults_common/limited_child.h"
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::overlay {
namespace {

using file_faults::fileBytes;
using file_faults::kUnprivilegedGroup;
using file_faults::kUnprivilegedUser;
using file_faults::putFile;

// Every field set here differs from kOldIni (MapNo 0 against 1, Zoom 15 against 9), so a state
// written by mistake shows up in a comparison of bytes.
MemoData view() {
    MemoData d;
    d.MapNo = 0;
    d.MapType = QStringLiteral("roadmap");
    d.Lat = QStringLiteral("35.681236");
    d.Lng = QStringLiteral("139.767125");
    d.Zoom = QStringLiteral("15");
    return d;
}

const QByteArray kOldPicture = QByteArrayLiteral("old picture");
const QByteArray kOldIni = QByteArrayLiteral("[trip]\r\nMapNo=1\r\nZoom=9\r\n");

struct stat statOf(const QString& path) {
    // The result of stat() is not checked. The zeroed struct makes a failed call read as mode 0,
    // which no mode expected below matches.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

class MemoStateSave : public ::testing::Test {
protected:
    void SetUp() override {
        // A missing folder ends the set-up here, before chmod and the two old files would fail for
        // that reason instead.
        ASSERT_TRUE(dir.isValid());
        // The folder lets anyone rename over the files in it.
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
        ASSERT_TRUE(putFile(picture(), kOldPicture));
        ASSERT_TRUE(putFile(ini(), kOldIni));
    }
    QString picture() const { return dir.filePath(QStringLiteral("trip.png")); }
    QString ini() const { return dir.filePath(QStringLiteral("Memo.ini")); }
    QString note() const { return dir.filePath(kMemoSaveNoteName); }
    // The ASSERTs return from this helper only; the calling test records the failure and runs on.
    static void own(const QString& path, uid_t user, gid_t group, mode_t mode) {
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), user, group), 0);
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
    }

    QTemporaryDir dir;
};

TEST_F(MemoStateSave, APictureTheUserMayNotWriteIsRefusedAndTheStateKept) {
    // Root may write a file whatever its mode, so under root the files go to an unprivileged user.
    // Otherwise the ids are the runner's own, to which chown is allowed without privileges.
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? kUnprivilegedUser : ::geteuid();
    const gid_t group = root ? kUnprivilegedGroup : ::getegid();
    own(ini(), user, group, 0644);
    // Mode 0444 denies writing even to the owner, while Memo.ini stays writable at 0644: only the
    // picture can be the cause of the refusal.
    own(picture(), user, group, 0444);
    const QString expected =
        QStringLiteral("このファイルを書き換える権限がありません。\nファイル: ") + picture();
    // The outcome comes back as a number and is judged out here: 0 needs an error with exactly the
    // expected text.
    const int result = file_faults::runInChild(
        [&] {
            const auto error = saveMemoState(picture(), "new picture", view(), note());
            return !error ? 1 : *error == expected ? 0 : 2;
        },
        {-1, true});
    EXPECT_EQ(result, 0) << "1: saved, 2: another message";
    EXPECT_EQ(fileBytes(picture()), kOldPicture);
    EXPECT_EQ(fileBytes(ini()), kOldIni);
    // Hidden entries are listed too, so a leftover whose name starts with a dot would also fail
    // the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("Memo.ini"), QStringLiteral("trip.png")}))
        << "neither the waiting picture nor the note is left";
}

TEST_F(MemoStateSave, SavedAgainByRootThePictureAndMemoIniStayTheirOwners) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make files of other owners";
    // The two files get different modes, so one mode applied to both would be noticed.
    own(picture(), kUnprivilegedUser, kUnprivilegedGroup, 0640);
    own(ini(), kUnprivilegedUser, kUnprivilegedGroup, 0600);
    ASSERT_FALSE(saveMemoState(picture(), "new picture", view(), note()));
    EXPECT_EQ(fileBytes(picture()), QByteArray("new picture"));
    for (const auto& [path, mode] : {std::pair{picture(), 0640u}, std::pair{ini(), 0600u}}) {
        SCOPED_TRACE(path.toStdString());
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_uid, kUnprivilegedUser);
        EXPECT_EQ(st.st_gid, kUnprivilegedGroup);
        // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

} // namespace
} // namespace zelmar::overlay
