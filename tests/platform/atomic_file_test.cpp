// The one writer of every file the program saves: whole or nothing on a real full disk and at a
// file-size limit, the old file kept, the reason said in Japanese, no temporary file left behind;
// files the user may not write refused, owners and links kept; the temporary files of cut-off
// saves removed at the next start.
#include "platform/atomic_file.h"
#include "tests/file_faults_common/limited_child.h"
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::platform {
namespace {

using file_faults::ChildRights;
using file_faults::fileBytes;
using file_faults::kUnprivilegedGroup;
using file_faults::kUnprivilegedUser;
using file_faults::putFile;
using file_faults::runInChild;
using file_faults::SmallTmpfs;

QString diskFull(const QString& path) {
    return QStringLiteral("ディスクの空き容量が足りません。\nファイル: ") + path;
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

struct stat statOf(const QString& path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

bool runAsRoot() {
    return ::geteuid() == 0;
}

// Child exit codes of a write: as expected, or what happened instead.
constexpr int kAsExpected = 0;
constexpr int kWritten = 1;
constexpr int kOtherMessage = 2;
constexpr int kRefused = 3;

int verdict(const WriteError& error, const QString& expected) {
    if (!error)
        return expected.isEmpty() ? kAsExpected : kWritten;
    if (expected.isEmpty())
        return kRefused;
    return *error == expected ? kAsExpected : kOtherMessage;
}

// The trace: write() failed with ENOSPC and the temporary file was renamed over the old
// one all the same. Small and large saves take different paths through buffered writers.
TEST(AtomicFile, AFullDiskKeepsTheOldFileWholeAndSaysWhy) {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.filePath(QStringLiteral("Config.ini"));
    const QByteArray old(6000, 'o');
    ASSERT_TRUE(putFile(path, old));
    disk.fill();
    struct Row {
        const char* name;
        qsizetype size;
    };
    for (const Row& row : {Row{"a few bytes", 40}, Row{"some pages", 20000}}) {
        SCOPED_TRACE(row.name);
        const WriteError error = writeFileAtomically(path, QByteArray(row.size, 'n'));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, diskFull(path));
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("Config.ini")});
    }
}

// A write stopped part way at the process's file-size limit (as a quota stops it), for any user:
// within the first half of the bytes and within the second.
TEST(AtomicFile, AWriteStoppedAtTheFileSizeLimitKeepsTheOldFileAndSaysWhy) {
    constexpr qint64 kLimit = 4096;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    const QByteArray old(1000, 'o');
    ASSERT_TRUE(putFile(path, old));
    const QString expected =
        QStringLiteral("ファイルが大きすぎて保存できません。\nファイル: ") + path;
    for (const qint64 size : {kLimit * 5, kLimit + 1}) {
        SCOPED_TRACE(size);
        const int result = runInChild(
            [&] { return verdict(writeFileAtomically(path, QByteArray(size, 'n')), expected); },
            ChildRights{kLimit, false});
        EXPECT_EQ(result, kAsExpected) << "1: written, 2: another message";
        EXPECT_EQ(fileBytes(path), old);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("Config.ini")});
    }
}

// The folder lets the user rename over any file in it; the file itself says who may write it.
// Run as the user (root gives up its rights in the child): a file made write-protected, and
// another user's file (only root can make one for the test), are refused and kept; a file the
// user may write is replaced.
TEST(AtomicFile, AFileTheUserMayNotWriteIsRefusedAndKept) {
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const uid_t user = runAsRoot() ? kUnprivilegedUser : ::geteuid();
    const gid_t group = runAsRoot() ? kUnprivilegedGroup : ::getegid();
    struct Row {
        const char* name;
        uid_t owner;
        mode_t mode;
        bool refused;
    };
    const Row rows[] = {
        {"own file, write-protected", user, 0444, true},
        {"another user's file", 0, 0644, true},
        {"own file, writable", user, 0644, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.owner != user && !runAsRoot()) {
            std::printf("skipped \"%s\": only root can make another user's file\n", row.name);
            continue;
        }
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        QFile::remove(path);
        ASSERT_TRUE(putFile(path, "old"));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), row.owner, row.owner == user ? group : 0), 0);
        ASSERT_EQ(::chmod(name.constData(), row.mode), 0);
        const QString expected =
            row.refused
                ? QStringLiteral("このファイルを書き換える権限がありません。\nファイル: ") + path
                : QString();
        const int result =
            runInChild([&] { return verdict(writeFileAtomically(path, "new"), expected); },
                       ChildRights{-1, true});
        EXPECT_EQ(result, kAsExpected) << "1: written, 2: another message, 3: refused";
        EXPECT_EQ(fileBytes(path), row.refused ? QByteArray("old") : QByteArray("new"));
        EXPECT_EQ(statOf(path).st_mode & 07777, row.mode);
        EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("Config.ini")});
    }
}

// Root saving a user's settings (a program started with sudo) leaves them the user's; a user
// replacing a file someone else let them write cannot give it away, but keeps its permissions.
TEST(AtomicFile, AReplacedFileKeepsItsOwnerWherePossibleAndItsPermissions) {
    if (!runAsRoot())
        GTEST_SKIP() << "only root can make files of other owners";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    struct Row {
        const char* name;
        bool byUser; // written by the user, else by root
        uid_t owner;
        gid_t group;
        mode_t mode;
        uid_t ownerAfter;
        gid_t groupAfter;
    };
    const Row rows[] = {
        {"root replaces the user's file", false, kUnprivilegedUser, kUnprivilegedGroup, 0640,
         kUnprivilegedUser, kUnprivilegedGroup},
        {"the user replaces root's shared file", true, 0, 0, 0666, kUnprivilegedUser,
         kUnprivilegedGroup},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QStringLiteral("Config.ini"));
        QFile::remove(path);
        ASSERT_TRUE(putFile(path, "old"));
        const QByteArray name = QFile::encodeName(path);
        ASSERT_EQ(::chown(name.constData(), row.owner, row.group), 0);
        ASSERT_EQ(::chmod(name.constData(), row.mode), 0);
        if (row.byUser)
            EXPECT_EQ(runInChild([&] { return verdict(writeFileAtomically(path, "new"), {}); },
                                 ChildRights{-1, true}),
                      kAsExpected);
        else
            EXPECT_FALSE(writeFileAtomically(path, "new"));
        EXPECT_EQ(fileBytes(path), QByteArray("new"));
        const struct stat st = statOf(path);
        EXPECT_EQ(st.st_uid, row.ownerAfter);
        EXPECT_EQ(st.st_gid, row.groupAfter);
        EXPECT_EQ(st.st_mode & 07777, row.mode);
    }
}

TEST(AtomicFile, OtherFailuresSayWhyInJapaneseAndLeaveNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    struct Row {
        const char* name;
        QString path;
        QString reason;
    };
    const Row rows[] = {
        {"missing folder", dir.filePath(QStringLiteral("none/a.txt")),
         QStringLiteral("保存先のフォルダーがありません。")},
        {"a folder of that name", dir.filePath(QStringLiteral("folder")),
         QStringLiteral("同じ名前のフォルダーがあります。")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WriteError error = writeFileAtomically(row.path, "x");
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.reason + QStringLiteral("\nファイル: ") + row.path);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("folder")});
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("folder"))).isEmpty());
}

// A replaced file keeps its permissions, and a link keeps pointing at the file it names, which
// gets the new bytes.
TEST(AtomicFile, ReplacingKeepsPermissionsAndLinks) {
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("real.txt"));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    ASSERT_TRUE(putFile(real, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_FALSE(writeFileAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(real), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("link.txt"), QStringLiteral("real.txt")}));
}

// A link whose file is missing stays a link: the file it names is made. A link into a missing
// folder, and links in a loop, are told and left as they are.
TEST(AtomicFile, ALinkToAMissingFileStaysALink) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString link = dir.filePath(QStringLiteral("link.txt"));
    struct Row {
        const char* name;
        QStringList links; // name=target, made in order
        QString written;   // the file that gets the bytes; empty: none
        QString reason;
    };
    const Row rows[] = {
        {"relative link, file missing",
         {QStringLiteral("link.txt=sub/real.txt")},
         dir.filePath(QStringLiteral("sub/real.txt")),
         {}},
        {"chain of links",
         {QStringLiteral("link.txt=next.txt"),
          QStringLiteral("next.txt=") + dir.filePath(QStringLiteral("end.txt"))},
         dir.filePath(QStringLiteral("end.txt")),
         {}},
        {"folder missing",
         {QStringLiteral("link.txt=none/real.txt")},
         {},
         QStringLiteral("保存先のフォルダーがありません。")},
        {"loop",
         {QStringLiteral("link.txt=back.txt"), QStringLiteral("back.txt=link.txt")},
         {},
         QStringLiteral("リンクをたどりきれません（リンクが輪になっています）。")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(dir.filePath(QStringLiteral("sub"))).removeRecursively();
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
        for (const QString& name : entriesOf(dir.path()))
            QFile::remove(dir.filePath(name));
        for (const QString& made : row.links) {
            const QStringList parts = made.split(QLatin1Char('='));
            ASSERT_EQ(::symlink(QFile::encodeName(parts[1]).constData(),
                                QFile::encodeName(dir.filePath(parts[0])).constData()),
                      0);
        }
        const WriteError error = writeFileAtomically(link, "new");
        if (row.written.isEmpty()) {
            ASSERT_TRUE(error);
            EXPECT_EQ(*error, row.reason + QStringLiteral("\nファイル: ") + link);
        } else {
            EXPECT_FALSE(error) << error.value_or(QString()).toStdString();
            EXPECT_EQ(fileBytes(row.written), QByteArray("new"));
        }
        EXPECT_TRUE(S_ISLNK(statOf(link).st_mode)) << "the link is kept";
    }
}

// What a killed save leaves (".<name>.<8 hex digits>.tmp") goes at the next start once it is a
// minute old; anything else stays: a save still running, other names, links, folders, and
// files of other users.
TEST(AtomicFile, LeftTemporaryFilesOfCutOffSavesAreRemoved) {
    QTemporaryDir dir;
    struct Row {
        const char* name;
        const char* file;
        int ageSeconds;
        char kind; // f: file, l: link to a file, d: folder, o: another user's file
        bool removed;
    };
    const Row rows[] = {
        {"a cut-off save", ".Config.ini.0badc0de.tmp", 120, 'f', true},
        {"a cut-off memo picture", "..trip.png.memo-new.12345678.tmp", 61, 'f', true},
        {"a save still running", ".Memo.ini.89abcdef.tmp", 10, 'f', false},
        {"the user's own file", "notes.tmp", 600, 'f', false},
        {"no writer's name", ".Config.ini.0BADC0DE.tmp", 600, 'f', false},
        {"a link", ".route.txt.00000000.tmp", 600, 'l', false},
        {"a folder", ".map.png.11111111.tmp", 600, 'd', false},
        {"another user's file", ".map.jpg.22222222.tmp", 600, 'o', false},
    };
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    ASSERT_TRUE(putFile(target, "kept"));
    int expectedRemoved = 0;
    QStringList kept{QStringLiteral("target.txt")};
    for (const Row& row : rows) {
        if (row.kind == 'o' && !runAsRoot())
            continue;
        const QString path = dir.filePath(QString::fromUtf8(row.file));
        const QByteArray name = QFile::encodeName(path);
        switch (row.kind) {
        case 'd':
            ASSERT_TRUE(QDir().mkdir(path));
            break;
        case 'l':
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), name.constData()), 0);
            break;
        default:
            ASSERT_TRUE(putFile(path, "part"));
        }
        if (row.kind == 'o')
            ASSERT_EQ(::chown(name.constData(), kUnprivilegedUser, kUnprivilegedGroup), 0);
        const time_t when = ::time(nullptr) - row.ageSeconds;
        const timespec times[2] = {{when, 0}, {when, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
        if (row.removed)
            ++expectedRemoved;
        else
            kept << QString::fromUtf8(row.file);
    }
    EXPECT_EQ(removeLeftTemporaryFiles(dir.path()), expectedRemoved);
    kept.sort();
    QStringList left = entriesOf(dir.path());
    left.sort();
    EXPECT_EQ(left, kept);
    EXPECT_EQ(fileBytes(target), QByteArray("kept"));
}

} // namespace
} // namespace zelmar::platform
