#include "shell/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace zelmar::shell {

void Wait(unsigned T, const bool& isEnding) {
    QElapsedTimer stopwatch;
    stopwatch.start();
    while (static_cast<unsigned long long>(stopwatch.elapsed()) < T) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QThread::msleep(10);
        if (isEnding)
            return;
    }
}

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zelmar::shell
