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

bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done,
             const WaitEnvironment& env) {
    const long long start = env.nowMs();
    for (;;) {
        env.processEvents();
        if (isEnding)
            return false;
        if (done())
            return true;
        if (env.nowMs() - start >= static_cast<long long>(T))
            return false;
        env.sleepMs(10);
        if (isEnding)
            return false;
    }
}

namespace {
const WaitEnvironment& realEnvironment() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    static const WaitEnvironment real{
        [] { return static_cast<long long>(clock.elapsed()); },
        [] { QCoreApplication::processEvents(QEventLoop::AllEvents); },
        [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }};
    return real;
}
} // namespace

void Wait(unsigned T, const bool& isEnding) {
    Wait(T, isEnding, realEnvironment());
}

bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done) {
    return WaitFor(T, isEnding, done, realEnvironment());
}

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zelmar::shell
