#pragma once
// One running instance per user: an exclusive lock on a file named after the instance. The lock
// belongs to the process, so a crashed holder releases it at once, like an abandoned mutex.
#include <QString>

namespace zelmar::platform {

class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const QString& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when this process now holds the lock (or already held it); false when another does.
    bool tryAcquire();
    const QString& lockPath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

// The folder for per-user runtime files: $XDG_RUNTIME_DIR, else the temp folder with the uid.
QString runtimeFolder();

} // namespace zelmar::platform
