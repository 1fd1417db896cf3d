#include "tests/file_faults_common/fifo_watch.h"

#include <QFile>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelmar::file_faults {
namespace {
constexpr auto kLookEvery = std::chrono::milliseconds(100);
}

FifoWatch::FifoWatch(QString path) : path_(std::move(path)) {
    const QByteArray name = QFile::encodeName(path_);
    ok_ = ::mkfifo(name.constData(), 0600) == 0;
    if (!ok_)
        return;
    thread_ = std::thread([this, name] {
        while (!stop_.load()) {
            // Opening for writing without waiting succeeds only while a reader holds the pipe
            // open, which a reader that opened it the waiting way does until a writer comes.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                waited_ = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(kLookEvery);
        }
    });
}

FifoWatch::~FifoWatch() {
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

} // namespace zelmar::file_faults
