// The one writer of every file the program saves: whole or nothing on a real full disk, the old
// file kept, the reason said in Japanese, no temporary file left behind.
#include "platform/atomic_file.h"
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelmar::platform {
namespace {

using file_faults::fileBytes;
using file_faults::putFile;
using file_faults::SmallTmpfs;

QString diskFull(const QString& path) {
    return QStringLiteral("ディスクの空き容量が足りません。\nファイル: ") + path;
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

} // namespace
} // namespace zelmar::platform
