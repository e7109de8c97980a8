#include "core/pending_record.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QThreadPool>
#include <QWaitCondition>
#include <vector>

struct PendingRecord::State {
    QMutex mutex;
    QWaitCondition changed;
    bool held = false;
    bool done = false;
    Recording recording;
};

namespace {

// Every drill started and not yet waited for by finish_all.
QMutex started_mutex;
std::vector<std::shared_ptr<PendingRecord::State>> started;

// Not the global pool: Qt's painter waits on that one for its larger fills, so
// a drill waiting there for a held lock would freeze the screen it is shown
// on. One thread, so that drills go in in the order they ended.
QThreadPool &recording_pool()
{
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

} // namespace

PendingRecord::PendingRecord(std::shared_ptr<State> state) : QObject(QCoreApplication::instance()), state_(std::move(state)) {}

QPointer<PendingRecord> PendingRecord::start(const LearnerRecords &records, const DrillResult &drill,
                                             const QDateTime &now)
{
    auto state = std::make_shared<State>();
    QPointer<PendingRecord> pending = new PendingRecord(state);
    {
        const QMutexLocker locker(&started_mutex);
        std::erase_if(started, [](const auto &s) {
            const QMutexLocker done_locker(&s->mutex);
            return s->done;
        });
        started.push_back(state);
    }
    recording_pool().start([state, pending, records, drill, now] {
        const auto tell = [pending](void (PendingRecord::*signal)()) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), [pending, signal] {
                if (pending)
                    emit(pending->*signal)();
                if (pending && signal == &PendingRecord::finished)
                    pending->deleteLater();
            }, Qt::QueuedConnection);
        };
        const Recording recording = records.record(drill, now, [&] {
            {
                const QMutexLocker locker(&state->mutex);
                state->held = true;
            }
            state->changed.wakeAll();
            tell(&PendingRecord::lock_held);
        });
        {
            const QMutexLocker locker(&state->mutex);
            state->recording = recording;
            state->done = true;
        }
        state->changed.wakeAll();
        tell(&PendingRecord::finished);
    });
    return pending;
}

bool PendingRecord::settle(int ms)
{
    QMutexLocker locker(&state_->mutex);
    QDeadlineTimer deadline(ms);
    while (!state_->done && !state_->held)
        if (!state_->changed.wait(&state_->mutex, deadline))
            break;
    return state_->done;
}

bool PendingRecord::done() const
{
    const QMutexLocker locker(&state_->mutex);
    return state_->done;
}

Recording PendingRecord::recording() const
{
    const QMutexLocker locker(&state_->mutex);
    return state_->recording;
}

QList<Recording> PendingRecord::finish_all()
{
    std::vector<std::shared_ptr<State>> waiting;
    {
        const QMutexLocker locker(&started_mutex);
        waiting.swap(started);
    }
    QList<Recording> failed;
    for (const auto &state : waiting) {
        QMutexLocker locker(&state->mutex);
        // One done before is told by its window already.
        if (state->done)
            continue;
        // The record gives up by itself after the lock's longest wait.
        while (!state->done)
            state->changed.wait(&state->mutex);
        if (!state->recording.saved())
            failed << state->recording;
    }
    return failed;
}
