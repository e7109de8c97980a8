#pragma once
// A finished drill recorded off the GUI thread: while another copy of the
// program holds the results file's lock, the score screen is up and nothing
// freezes. The object tells when the lock was found held and when the drill
// is in (or could not be), then deletes itself. The program's end waits for
// every drill still on its way.

#include "core/learner_records.h"

#include <QObject>
#include <QPointer>
#include <memory>

class PendingRecord : public QObject {
    Q_OBJECT

public:
    // Starts recording at once.
    static QPointer<PendingRecord> start(const LearnerRecords &records, const DrillResult &drill,
                                         const QDateTime &now);

    // Waits here until the drill is in or the lock was found held, at most
    // ms; true when the drill is in (saved or not).
    bool settle(int ms);
    bool done() const;
    // Once done.
    Recording recording() const;

    // Waits for every drill still on its way (each at most the lock's
    // longest wait) and hands back those of them that could not be saved.
    static QList<Recording> finish_all();

    struct State;

signals:
    void lock_held();
    // On the GUI thread; the object goes right after it.
    void finished();

private:
    explicit PendingRecord(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};
