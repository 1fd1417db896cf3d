#include "shell/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace zelmar::shell {

void Wait(unsigned T, const bool& isEnding, const WaitEnvironment& env) {
    const long long start = env.nowMs(); // this call's own stopwatch
    while (env.nowMs() - start < static_cast<long long>(T)) {
        env.processEvents();
        env.sleepMs(10);
        if (isEnding)
            return;
    }
}

void Wait(unsigned T, const bool& isEnding) {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    static const WaitEnvironment real{
        [] { return static_cast<long long>(clock.elapsed()); },
        [] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
    Wait(T, isEnding, real);
}

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zelmar::shell
