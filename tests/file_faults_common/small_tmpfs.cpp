/*
 * Mounts a tmpfs of a given size over a folder, so that tests can meet a disk that is really full.
 * Both constructors go through mount(), which records either success or the reason for failure;
 * fill() and unfill() then take and give back the room through one filler file, which entries()
 * hides. Two free functions read and write whole files.
 */
#include "tests/file_faults_common/small_tmpfs.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zelmar::file_faults {
namespace {
constexpr char kFiller[] = "filler";
}

SmallTmpfs::SmallTmpfs(int kilobytes) : folder_(dir_.path()) {
    mount(kilobytes);
}

SmallTmpfs::SmallTmpfs(const QString& folder, int kilobytes) : folder_(folder) {
    QDir().mkpath(folder);
    mount(kilobytes);
}

void SmallTmpfs::mount(int kilobytes) {
    if (::geteuid() != 0) {
        whyNot_ = QStringLiteral("mounting a small tmpfs needs root");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(folder_).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData()) != 0) {
        whyNot_ = QStringLiteral("mount: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    mounted_ = true;
}

SmallTmpfs::~SmallTmpfs() {
    // MNT_DETACH lets the unmount succeed while a file on it is still open. This runs before dir_
    // is destroyed, so the temporary folder is no longer a mount point when it is removed.
    if (mounted_)
        ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
}

void SmallTmpfs::fill() const {
    const int fd = ::open(QFile::encodeName(filePath(QLatin1String(kFiller))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // Large blocks first, then single bytes for what is left of the last page.
    for (const size_t block : {size_t{4096}, size_t{1}}) {
        const QByteArray chunk(static_cast<qsizetype>(block), 'f');
        // A short or failed write ends the pass for this block size.
        while (::write(fd, chunk.constData(), block) == static_cast<ssize_t>(block)) {
        }
    }
    ::close(fd);
}

void SmallTmpfs::unfill() const {
    QFile::remove(filePath(QLatin1String(kFiller)));
}

QStringList SmallTmpfs::entries() const {
    // QDir::System also lists pipes and broken links, which would otherwise go unnoticed.
    QStringList names = QDir(path()).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QLatin1String(kFiller));
    return names;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const bool written = f.write(bytes) == bytes.size();
    // QFile buffers small writes, so a full disk may show only at the flush.
    return f.flush() && written;
}

} // namespace zelmar::file_faults
