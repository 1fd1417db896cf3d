#include "shell/wait_trace.h"

#include <QElapsedTimer>
#include <QFile>

#include <memory>

namespace zelmar::shell {

namespace {
QFile* traceFile() {
    static const std::unique_ptr<QFile> file = []() -> std::unique_ptr<QFile> {
        const QString path = qEnvironmentVariable("ZELMAR_WAIT_TRACE");
        if (path.isEmpty())
            return nullptr;
        auto f = std::make_unique<QFile>(path);
        // A log that cannot be opened is no reason to stop the program.
        if (!f->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return nullptr;
        return f;
    }();
    return file.get();
}

// The first line tells when the program's code began to run (before main).
[[maybe_unused]] const bool kLoaded = [] {
    traceStep(QStringLiteral("program loaded"));
    return true;
}();
} // namespace

bool waitTraceOn() {
    return traceFile() != nullptr;
}

void traceStep(const QString& what) {
    QFile* f = traceFile();
    if (!f)
        return;
    QElapsedTimer now;
    now.start();
    const QByteArray line =
        QByteArray::number(now.msecsSinceReference()) + '\t' + what.toUtf8() + '\n';
    f->write(line);
}

} // namespace zelmar::shell
