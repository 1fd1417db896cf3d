#include "platform/write_stages.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace zelmar::platform {
namespace {

constexpr int kDefaultPauseMs = 200;

struct StageLog {
    QByteArray path;
    int pauseMs = kDefaultPauseMs;
    QStringList files; // empty: every file
};

const StageLog& stageLog() {
    static const StageLog log = [] {
        StageLog l;
        l.path = qgetenv("ZELMAR_WRITE_STAGES");
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("ZELMAR_WRITE_STAGE_PAUSE_MS", &ok);
        if (ok && ms >= 0)
            l.pauseMs = ms;
        l.files = qEnvironmentVariable("ZELMAR_WRITE_STAGE_FILES")
                      .split(QLatin1Char('/'), Qt::SkipEmptyParts);
        return l;
    }();
    return log;
}

} // namespace

void writeStage(const char* stage, const QString& file) {
    const StageLog& log = stageLog();
    if (log.path.isEmpty() ||
        (!log.files.isEmpty() && !log.files.contains(QFileInfo(file).fileName())))
        return;
    // One write(2) per line on a file opened for appending: the line is whole in the log even
    // when the program is killed right after it.
    const int fd = ::open(log.path.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
        const QByteArray line = QByteArray(stage) + '\t' + QFile::encodeName(file) + '\n';
        [[maybe_unused]] const ssize_t n = ::write(fd, line.constData(), line.size());
        ::close(fd);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(log.pauseMs));
}

} // namespace zelmar::platform
