#pragma once
#include <QElapsedTimer>
#include <QThread>

namespace zv::test {

// Polls `condition` every 50 ms, for a process the test does not run the
// event loop of; false when `ms` went by first.
template <class Condition>
bool waitFor(Condition condition, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > ms)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace zv::test
