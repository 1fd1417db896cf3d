#pragma once
// Where the time goes while the program waits: with ZELMAR_WAIT_TRACE=<file> each step of
// start-up and each wait on the map page appends one line to that file, the monotonic clock in
// milliseconds (the same clock for every process of the machine, so a program that started
// this one can put the steps on its own time line), a tab, and what happened. Without the
// variable nothing is written and a step costs one test.
#include <QString>

namespace zelmar::shell {

bool waitTraceOn();
void traceStep(const QString& what);

} // namespace zelmar::shell
