// The title screen of a learner who has done the first sets: the marks in
// the list, "つぎは これ", today's review and the weak kanji; and the score
// screen after today's review.

#include "core/drill.h"
#include "core/learner_practice.h"
#include "core/program_folder.h"
#include "core/learner_records.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/practice_fixture.h"
#include "windows/common/navigator.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Three sets done a week ago and since, one of them all right, and misses due today.
void write_learner(SnapshotContext &context)
{
    const QString folder = context.env.program_folder();
    const QStringList sets = program_folder_sets(folder);
    const QDate today = context.env.platform.clock.date();
    write_practice(folder, QStringLiteral("はなこ"),
                   {{sets[0], false, today.addDays(-7), {2, 5}},
                    {sets[0], false, today.addDays(-6), {}},
                    {sets[1], false, today.addDays(-3), {1, 4, 8}},
                    {sets[2], false, today.addDays(-1), {3, 6, 7, 9}}});
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = true;
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = QStringLiteral("はなこ");
}

const SnapshotRegistration title_practice{"title_practice", [](SnapshotContext &context) {
    write_learner(context);
    QWidget *title = navigator::show_title();
    context.save(title, QStringLiteral("title_practice"));
    // A marked set chosen.
    title->findChild<QListWidget *>(QStringLiteral("File1"))->setCurrentRow(1);
    context.save(title, QStringLiteral("title_practice_chosen"));
}};

const SnapshotRegistration score_review{"score_review", [](SnapshotContext &context) {
    write_learner(context);
    auto &s = mkanji2::state();
    // Today's review as the title gathers it, all but the last answered right.
    const learner_practice::Practice practice = learner_practice::read(
        LearnerRecords::in_use().results_path(), DrillMode::reading, context.env.platform.clock.date(),
        {program_folder::path()});
    gathered_set::load(practice.review, DrillMode::reading, s);
    Drill drill(s, DrillMode::reading, context.env.platform);
    while (!drill.finished()) {
        drill.prepare();
        drill.mark(drill.at_last() ? QString() : drill.kotae());
        drill.next();
    }
    context.save(navigator::show_score(drill.result(QStringLiteral("よむ,") + gathered_set::review_name)),
                 QStringLiteral("score_review"));
}};

} // namespace
