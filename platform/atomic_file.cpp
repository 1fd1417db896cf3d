#include "platform/atomic_file.h"

#include "platform/write_stages.h"

#include <QByteArrayView>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::platform {
namespace {

constexpr int kTemporaryNameTries = 100;
constexpr size_t kLargestWrite = size_t{1} << 30;
// As many links as the system itself follows before it gives up.
constexpr int kMostLinks = 40;

WriteError failure(const QString& path, int errorNumber) {
    return fileErrorReason(errorNumber) + QStringLiteral("\nファイル: ") +
           QDir::toNativeSeparators(path);
}

// The temporary files createTemporary names: ".<file name>.<8 hex digits>.tmp".
bool isOwnTemporaryName(const QString& name) {
    static const QRegularExpression own(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    return own.match(name).hasMatch();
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

// 0 when the user may write the existing file in place, as an editor would; else why not.
// Renaming over it needs only the folder's permission, which is not the user's say about the file.
int userMayWrite(const QByteArray& file) {
    return ::faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

WriteError refusal(const QString& path, int errorNumber) {
    if (errorNumber != EACCES && errorNumber != EPERM)
        return failure(path, errorNumber);
    return QStringLiteral("このファイルを書き換える権限がありません。\nファイル: ") +
           QDir::toNativeSeparators(path);
}

// The new file takes the replaced one's owner, group and permissions as far as the system lets
// the user give them away: root may give it to anyone, others keep it theirs but may give it one
// of their groups. Permissions last, since a change of owner clears the set-id bits.
void takeOwnerAndMode(int fd, const struct stat& old) {
    const bool given = ::fchown(fd, old.st_uid, old.st_gid) == 0 ||
                       ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
    Q_UNUSED(given); // else the file stays the user's, in the user's group
    ::fchmod(fd, old.st_mode & 07777);
}

// The bytes into target through a temporary file beside it, as the replacement of `replaced`
// (the file whose permission and owner count: target itself, or the file a staged one is to
// replace later).
WriteError writeInto(const QString& target, const QByteArray& bytes, const QString& replaced,
                     const QString& named) {
    struct stat old {};
    const QByteArray targetName = QFile::encodeName(target);
    const QByteArray replacedName = QFile::encodeName(replaced);
    const bool replacing = ::stat(replacedName.constData(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode))
        return failure(named, EISDIR);
    if (replacing) {
        if (const int why = userMayWrite(replacedName))
            return refusal(named, why);
    }

    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0)
        return failure(named, errno);
    const auto abandon = [&](int errorNumber) {
        ::unlink(temporary.constData());
        return failure(named, errorNumber);
    };
    if (replacing && S_ISREG(old.st_mode))
        takeOwnerAndMode(fd, old);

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
    // The rename is on the disk once the folder is.
    syncFolderOf(target);
    writeStage(kStageRenamed, target);
    return std::nullopt;
}

} // namespace

QString fileBehindLinks(const QString& path) {
    QString at = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links <= kMostLinks; ++links) {
        const QByteArray name = QFile::encodeName(at);
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at;
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), buffer, sizeof buffer);
        if (length <= 0 || length >= static_cast<ssize_t>(sizeof buffer))
            return at;
        QString to = QFile::decodeName(QByteArray(buffer, length));
        // A relative link names a path from the folder the link stands in, as the system reads
        // it: the folder's real place, not the way to it.
        if (QDir::isRelativePath(to)) {
            const QString folder = QFileInfo(at).absolutePath();
            const QString real = QFileInfo(folder).canonicalFilePath();
            to = (real.isEmpty() ? folder : real) + QLatin1Char('/') + to;
        }
        at = QDir::cleanPath(to);
    }
    return {};
}

// Best effort: the new file is already whole in its place and the old one gone.
void syncFolderOf(const QString& path) {
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir);
    ::close(dir);
}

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
    case ELOOP:
        return QStringLiteral("リンクをたどりきれません（リンクが輪になっています）。");
    default:
        return QStringLiteral("ファイルを保存できませんでした（エラー番号 %1）。").arg(errorNumber);
    }
}

WriteError writeFileAtomically(const QString& path, const QByteArray& bytes,
                               const QString& shownAs) {
    const QString& named = shownAs.isEmpty() ? path : shownAs;
    const QString target = fileBehindLinks(path);
    if (target.isEmpty())
        return failure(named, ELOOP);
    return writeInto(target, bytes, target, named);
}

WriteError writeReplacementFile(const QString& path, const QByteArray& bytes,
                                const QString& replaced, const QString& shownAs) {
    const QString target = fileBehindLinks(path);
    const QString replacedTarget = fileBehindLinks(replaced);
    if (target.isEmpty() || replacedTarget.isEmpty())
        return failure(shownAs, ELOOP);
    return writeInto(target, bytes, replacedTarget, shownAs);
}

int removeLeftTemporaryFiles(const QString& folder, std::chrono::seconds age) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
    const time_t now = ::time(nullptr);
    int removed = 0;
    for (const QString& name : names) {
        if (!isOwnTemporaryName(name))
            continue;
        const QByteArray file = QFile::encodeName(dir.filePath(name));
        struct stat st {};
        if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || now - st.st_mtime < age.count())
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace zelmar::platform
