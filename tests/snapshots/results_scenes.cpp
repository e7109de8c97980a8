// The results window empty, with three records and full, the older records,
// the pupil's ink of a writing drill, the score screen while the drill waits
// for the results file's lock, and the learner window in its three modes.

#include "core/cp932.h"
#include "core/ink_file.h"
#include "core/platform.h"
#include "core/learner_records.h"
#include "core/pending_record.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmink.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmmae.h"
#include "windows/results/frmsiyousya.h"

#include <QLineEdit>
#include <QLockFile>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>

namespace {

void write_records(SnapshotContext &context, int count)
{
    const QStringList names{"はなこ", "", "たろう"};
    const QStringList sets{"よむ,はるのうた", "かく,川とやま", "よむ,天気よほう"};
    QString text = QString::number(count) + QStringLiteral("\r\n");
    for (int r = 0; r < count; ++r)
        text += QStringLiteral("\"%1\"\r\n\"26/04/%2\"\r\n\"３年\"\r\n\"%3\"\r\n\"%4点\"\r\n")
                    .arg(names[r % 3])
                    .arg(1 + r % 28, 2, 10, QChar(u'0'))
                    .arg(sets[r % 3])
                    .arg(10 * (r % 11));
    context.env.write_bytes(QStringLiteral("kanji23.dat"), cp932::encode(text).value());
}

frmkekka *show_results()
{
    auto *window = new frmkekka;
    window->show();
    return window;
}

// Row 2 of the table is a writing drill; its ink: 川 in each cell, marked ○ or ×.
const SnapshotRegistration results_ink{"results_ink", [](SnapshotContext &context) {
    write_records(context, 3);
    QImage panel(1000, 400, QImage::Format_RGB32);
    panel.fill(QColor(0x00, 0x80, 0x00));
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::Antialiasing);
    DrillResult drill{DrillMode::writing, QStringLiteral("かく,川とやま"), 6, {}};
    for (int p = 0; p < 10; ++p) {
        const QPointF cell((p % 5) * 200, (p / 5) * 200);
        painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cell + QPointF(60 + p, 40), cell + QPointF(45, 160));
        painter.drawLine(cell + QPointF(100, 50), cell + QPointF(100 + p % 3, 140));
        painter.drawLine(cell + QPointF(145, 35), cell + QPointF(148, 170 - p));
        ProblemResult problem;
        problem.kanji = QStringLiteral("川");
        problem.mark = p % 4 ? Marked::right : Marked::wrong;
        drill.problems.append(problem);
    }
    painter.end();
    const LearnerRecords records = LearnerRecords::in_use();
    ink_file::write(records.ink_path(records.read().table[1], 2), ink_file::compose(panel, 200, drill));
    frmkekka *results = show_results();
    results->Grid1->setCurrentCell(1, 0);
    results->cmdink->click();
    context.save(results->findChild<frmink *>(QStringLiteral("frmink")), QStringLiteral("results_ink"));
}};

const SnapshotRegistration results_empty{"results_empty", [](SnapshotContext &context) {
    context.save(show_results(), QStringLiteral("results_empty"));
}};

const SnapshotRegistration results_three{"results_three", [](SnapshotContext &context) {
    write_records(context, 3);
    context.save(show_results(), QStringLiteral("results_three"));
}};

const SnapshotRegistration results_full{"results_full", [](SnapshotContext &context) {
    write_records(context, 100);
    const DrillResult drill{DrillMode::writing, QStringLiteral("かく,川とやま"), 8, {}};
    const LearnerRecords records = LearnerRecords::in_use();
    const Recording recording = records.record(drill, platform().now());
    auto *window = new frmkekka(records, &recording);
    window->show();
    window->Grid1->scrollToBottom();
    context.save(window, QStringLiteral("results_full"));
}};

// A hundred records and one more drill: the oldest went to the older records.
const SnapshotRegistration results_older{"results_older", [](SnapshotContext &context) {
    write_records(context, 100);
    const DrillResult drill{DrillMode::reading, QStringLiteral("よむ,はるのうた"), 9, {}};
    const LearnerRecords records = LearnerRecords::in_use();
    records.record(drill, platform().now());
    frmkekka *results = show_results();
    results->cmdmae->click();
    context.save(results->findChild<frmmae *>(QStringLiteral("frmmae")), QStringLiteral("results_older"));
}};

void write_learners(SnapshotContext &context)
{
    context.env.write_bytes(QStringLiteral("k3siyou.dat"),
                            cp932::encode(QStringLiteral(" 3 \r\nはなこ\r\nたろう\r\nじろう\r\n")).value());
}

// Another copy holds the results file's lock: the score screen is up saying
// the drill is being recorded, above the missed problems.
const SnapshotRegistration score_recording{"score_recording", [](SnapshotContext &context) {
    mkanji2::state().seiseki_siyou = true;
    QLockFile other_copy(context.env.file(QStringLiteral("kanji23.dat.lock")));
    other_copy.tryLock(0);
    DrillResult drill{DrillMode::reading, QStringLiteral("よむ,たび"), 4, {}};
    const QStringList kanji{"駅", "暑", "寒", "植", "宿題", "病院", "起", "魚", "庭", "泳"};
    const QStringList readings{"えき", "あつ", "さむ", "うえ", "しゅくだい", "びょういん", "おき", "さかな", "にわ", "およ"};
    for (qint16 k = 0; k < 10; ++k)
        drill.problems << ProblemResult{k, k < 4 ? Marked::right : Marked::wrong, k < 4, false, false, kanji[k],
                                        readings[k], QString()};
    context.save(navigator::show_score(drill), QStringLiteral("score_recording"));
    other_copy.unlock();
    PendingRecord::finish_all();
}};

const SnapshotRegistration learners_everyone{"learners_everyone", [](SnapshotContext &context) {
    auto *window = new frmsiyousya;
    window->show();
    context.save(window, QStringLiteral("learners_everyone"));
}};

const SnapshotRegistration learners_choose{"learners_choose", [](SnapshotContext &context) {
    write_learners(context);
    auto *window = new frmsiyousya;
    window->show();
    context.save(window, QStringLiteral("learners_choose"));
}};

const SnapshotRegistration learners_new{"learners_new", [](SnapshotContext &context) {
    write_learners(context);
    auto *window = new frmsiyousya;
    window->show();
    window->Option3->click();
    window->Text1->setText(QStringLiteral("さくら"));
    context.save(window, QStringLiteral("learners_new"));
}};

} // namespace
