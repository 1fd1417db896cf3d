#pragma once
// A real small disk for full-disk cases: a tmpfs of a few kilobytes mounted on a folder (needs
// root), which the test fills to the last byte and frees again. Header only, for unit and window
// tests alike.
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace zelmar::test_disk {

class SmallTmpfs {
public:
    SmallTmpfs(const QString& folder, qint64 bytes) : folder_(folder) {
        if (::geteuid() != 0) {
            why_ = QStringLiteral("mounting a small tmpfs needs root");
            return;
        }
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0) {
            why_ = QStringLiteral("mount refused: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Why it is not mounted.
    const QString& why() const { return why_; }
    const QString& path() const { return folder_; }
    QString fillerPath() const { return folder_ + QStringLiteral("/filler.bin"); }

    // Writes a filler file until the disk takes no byte more.
    void fill() const {
        const int fd = ::open(QFile::encodeName(fillerPath()).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (size_t chunk : {sizeof block, size_t{1}})
            while (::write(fd, block, chunk) == static_cast<ssize_t>(chunk)) {
            }
        ::close(fd);
    }
    void unfill() const { QFile::remove(fillerPath()); }

private:
    QString folder_;
    QString why_;
    bool mounted_ = false;
};

} // namespace zelmar::test_disk
