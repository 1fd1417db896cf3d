#include "platform/atomic_file.h"

#include "platform/write_stages.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::platform {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr size_t kLargestWrite = size_t{1} << 30;

WriteError failure(const QString& path, int errorNumber) {
    return fileErrorReason(errorNumber) + QStringLiteral("\nファイル: ") +
           QDir::toNativeSeparators(path);
}

// A file of the target's folder that no one else uses, created empty; -1 (errno set) when none
// could be made. Its permissions are the usual ones for a new file (the umask applies).
int createTemporary(const QString& target, QByteArray& name) {
    const QFileInfo info(target);
    const QString stem = info.absolutePath() + QStringLiteral("/.") + info.fileName();
    for (int i = 0; i < kTemporaryNameTries; ++i) {
        name = QFile::encodeName(
            stem + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                 QLatin1Char('0')));
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Every byte written, or the error number of the write that failed (a short write goes on where
// it stopped, until the system says why it cannot).
int writeAll(int fd, QByteArrayView bytes) {
    const char* at = bytes.data();
    size_t left = static_cast<size_t>(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, at, std::min(left, kLargestWrite));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        at += n;
        left -= static_cast<size_t>(n);
    }
    return 0;
}

// The rename is on the disk once the folder is: best effort, since the new file is already
// whole in its place and the old one gone.
void syncFolder(const QString& target) {
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

} // namespace

QString fileErrorReason(int errorNumber) {
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空き容量が足りません。");
    case EACCES:
    case EPERM:
        return QStringLiteral("この場所に書き込む権限がありません。");
    case EROFS:
        return QStringLiteral("読み取り専用の場所には保存できません。");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("保存先のフォルダーがありません。");
    case EISDIR:
        return QStringLiteral("同じ名前のフォルダーがあります。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎて保存できません。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが起きました。");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("ファイルが使用中です。");
    default:
        return QStringLiteral("ファイルを保存できませんでした（エラー番号 %1）。").arg(errorNumber);
    }
}

WriteError writeFileAtomically(const QString& path, const QByteArray& bytes,
                               const QString& shownAs) {
    const QString& named = shownAs.isEmpty() ? path : shownAs;
    // A link is followed, so that the file it names is replaced, not the link.
    QString target = path;
    const QFileInfo given(path);
    if (given.isSymLink() && given.exists())
        target = given.canonicalFilePath();

    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target);
    const bool replacing = ::stat(targetName.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return failure(named, EISDIR);

    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return failure(named, errno);
    const auto abandon = [&](int errorNumber) {
        ::unlink(temporary.constData());
        return failure(named, errorNumber);
    };
    // The replaced file keeps who may read and write it.
    if (replacing && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);

    writeStage(kStageTemporary, target);
    // In two halves, so that the crash test can find the temporary file half written.
    const QByteArrayView all(bytes);
    const qsizetype half = all.size() / 2;
    int error = writeAll(fd, all.first(half));
    if (error == 0) {
        writeStage(kStageHalf, target);
        error = writeAll(fd, all.sliced(half));
    }
    if (error != 0) {
        ::close(fd);
        return abandon(error);
    }
    if (::fsync(fd) != 0) {
        error = errno;
        ::close(fd);
        return abandon(error);
    }
    if (::close(fd) != 0)
        return abandon(errno);
    writeStage(kStageSynced, target);
    if (::rename(temporary.constData(), targetName.constData()) != 0)
        return abandon(errno);
    syncFolder(target);
    writeStage(kStageRenamed, target);
    return std::nullopt;
}

} // namespace zelmar::platform
