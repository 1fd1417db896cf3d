#include "platform/single_instance.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::platform {

QString runtimeFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && QDir(QString::fromLocal8Bit(xdg)).exists())
        return QString::fromLocal8Bit(xdg);
    const QString dir = QDir::tempPath() + QStringLiteral("/zelmar-") + QString::number(getuid());
    // Private to the user, so another account cannot hold or fake our lock.
    ::mkdir(QFile::encodeName(dir).constData(), 0700);
    return dir;
}

SingleInstanceLock::SingleInstanceLock(const QString& name)
    : path_(runtimeFolder() + QLatin1Char('/') + name + QStringLiteral(".lock")) {}

SingleInstanceLock::~SingleInstanceLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstanceLock::tryAcquire() {
    if (fd_ >= 0)
        return true;
    const int fd = ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return true; // no place for a lock: do not keep the user from working
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return !busy;
    }
    fd_ = fd;
    return true;
}

} // namespace zelmar::platform
