#include "shell/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace zelmar::shell {

void Wait(unsigned T, const bool& isEnding, const WaitEnvironment& env) {
    const long long start = env.nowMs(); // this call's own stopwatch
    for (;;) {
        const long long left = static_cast<long long>(T) - (env.nowMs() - start);
        if (left <= 0)
            return;
        env.handleEvents(static_cast<int>(left));
        if (isEnding)
            return;
    }
}

bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done,
             const WaitEnvironment& env) {
    const long long start = env.nowMs();
    int block = 0; // the first round only handles what is already pending
    for (;;) {
        env.handleEvents(block);
        if (isEnding)
            return false;
        if (done())
            return true;
        const long long left = static_cast<long long>(T) - (env.nowMs() - start);
        if (left <= 0)
            return false;
        block = static_cast<int>(std::min<long long>(left, kWaitForAskEveryMs));
    }
}

const WaitEnvironment& eventLoopWaitEnvironment() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    static const WaitEnvironment real{
        [] { return static_cast<long long>(clock.elapsed()); },
        [](int maxMs) {
            if (maxMs <= 0) {
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                return;
            }
            // The timer's own event ends the block when nothing else comes; the loop returns
            // after the first round in which anything was handled. A wait nested inside this
            // round has its own timer, and this one firing inside it only wakes that loop.
            QTimer bound;
            bound.setSingleShot(true);
            bound.setTimerType(Qt::PreciseTimer);
            bound.start(maxMs);
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }};
    return real;
}

void Wait(unsigned T, const bool& isEnding) {
    Wait(T, isEnding, eventLoopWaitEnvironment());
}

bool WaitFor(unsigned T, const bool& isEnding, const std::function<bool()>& done) {
    return WaitFor(T, isEnding, done, eventLoopWaitEnvironment());
}

void processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace zelmar::shell
