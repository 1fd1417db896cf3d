// Reading files the user named: only regular files, never waiting on a named pipe or reading a
// device without end, and not beyond the size the caller expects.
#include "platform/regular_file.h"
#include "tests/file_faults_common/fifo_watch.h"
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelmar::platform {
namespace {

TEST(RegularFile, OnlyRegularFilesUpToTheLimitAreRead) {
    QTemporaryDir dir;
    const QString ten = dir.filePath(QStringLiteral("ten.txt"));
    ASSERT_TRUE(file_faults::putFile(ten, "0123456789"));
    EXPECT_EQ(readRegularFile(ten, 10), QByteArray("0123456789"));
    EXPECT_EQ(readRegularFile(ten, 9), std::nullopt);
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    ASSERT_TRUE(file_faults::putFile(empty, {}));
    EXPECT_EQ(readRegularFile(empty, 10), QByteArray());

    struct Row {
        const char* name;
        QString path;
    };
    const Row rows[] = {
        {"missing", dir.filePath(QStringLiteral("none.txt"))},
        {"a folder", dir.path()},
        {"a device that never ends", QStringLiteral("/dev/zero")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(readRegularFile(row.path, 1 << 20), std::nullopt);
    }
}

TEST(RegularFile, ANamedPipeIsNotWaitedOn) {
    QTemporaryDir dir;
    file_faults::FifoWatch pipe(dir.filePath(QStringLiteral("route.txt")));
    ASSERT_TRUE(pipe.ok());
    EXPECT_EQ(readRegularFile(pipe.path(), 1 << 20), std::nullopt);
    EXPECT_FALSE(pipe.readerWaited());
}

} // namespace
} // namespace zelmar::platform
