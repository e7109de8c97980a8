#pragma once
// The score screen at the end of either drill: the points, and the way on
// (results, the same drill again, another problem set, or the end).

#include "core/drill_result.h"
#include "core/learner_records.h"
#include "core/pending_record.h"

#include <QPointer>
#include <QSize>
#include <QWidget>
#include <array>
#include <optional>

class QLabel;
class QPushButton;
class QSvgWidget;

class frmtokuten : public QWidget {
    Q_OBJECT

public:
    // Shows the points of the drill and, with the results table in use,
    // records it.
    explicit frmtokuten(const DrillResult &drill, QWidget *parent = nullptr);

    const DrillResult result;
    // What recording the drill came to; nothing when the table is not in use
    // or the drill is still on its way.
    std::optional<RecordsChange> recorded() const { return recorded_; }

    QSvgWidget *picture; // the background illustration
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *cmdkekka;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    // One line for the pupil when the drill could not be recorded; hidden otherwise.
    QLabel *lblkiroku;
    // After today's review: how many kanji moved a step further out; hidden otherwise.
    QLabel *lblsusumu;
    // Under the points: a kind line, the problems missed (reading over
    // kanji, at most ten) and a drill of just those.
    QLabel *lblhomeru;
    std::array<QLabel *, 10> lblmatigai{};
    QPushButton *cmdmatigai;

    // Places the labels and buttons for a client area of this size.
    void lay_out(QSize inner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdkekka_click();
    void Command1_click();
    void Command2_click();
    void Command3_click();
    void cmdmatigai_click();

private:
    void create_controls();
    void form_load();
    void record_drill();
    // "きろくしています…" while the drill waits for the results file's lock.
    void show_waiting();
    void take_recording(const Recording &recording);
    void lay_out_missed(int w, int h, int u);
    void leave();

    QWidget *stage_ = nullptr;
    bool leaving_ = false;
    std::optional<RecordsChange> recorded_;
    // Whose records the drill goes to: the learner chosen when it ended.
    const LearnerRecords records_;
    // The drill on its way into the records; gone once it is in.
    QPointer<PendingRecord> pending_;
    // The record just made, for the first showing of the results window; later
    // showings read the files afresh.
    std::optional<Recording> recording_;
    // The problems of the drill not right this time, in the order shown.
    QList<ProblemResult> missed_;
};
