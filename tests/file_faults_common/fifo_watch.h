#pragma once
// A named pipe that tells whether someone waited on it. The program must never open a pipe it
// was given as a file: a reader that opens one waits until a writer comes, and the window hangs.
// The watch looks for a waiting reader every few milliseconds; when it finds one, it opens the
// pipe for writing and closes it again, so the reader gets an empty file instead of hanging the
// test, and the watch remembers that it happened.
#include <QString>

#include <atomic>
#include <thread>

namespace zelmar::file_faults {

class FifoWatch {
public:
    // Makes the pipe at path (ok() false when it could not) and starts watching.
    explicit FifoWatch(QString path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool ok() const { return ok_; }
    const QString& path() const { return path_; }
    // A reader opened the pipe and waited for a writer.
    bool readerWaited() const { return waited_.load(); }

private:
    QString path_;
    bool ok_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<bool> waited_{false};
    std::thread thread_;
};

} // namespace zelmar::file_faults
