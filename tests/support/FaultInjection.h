#pragma once
// Makes the steps of one fault point fail while it lives: every time, or only the n-th time
// the point is reached (from 1). Records every subject the point was reached with.
#include "platform/system/FaultPoints.h"

#include <QStringList>
#include <QThreadPool>

class FailAt {
public:
    explicit FailAt(QString point, int onlyTime = 0) : point(std::move(point)), onlyTime(onlyTime) {
        previous = sys::setFaultHook([this](const QString& at, const QString& subject) {
            if (at != this->point) return false;
            reached << subject;
            return this->onlyTime == 0 || this->onlyTime == int(reached.size());
        });
    }
    ~FailAt() { sys::setFaultHook(std::move(previous)); }
    FailAt(const FailAt&) = delete;
    FailAt& operator=(const FailAt&) = delete;

    QStringList reached;

private:
    QString point;
    int onlyTime;
    sys::FaultHook previous;
};

// Before a forked child that stands for a killed run (a death test): the pool's idle threads end,
// or the child, which has none of them, waits on them forever as soon as it paints.
inline void EndIdleThreads() {
    QThreadPool::globalInstance()->waitForDone();
}
