// The results window empty, with three records and full, and the learner
// window in its three modes.

#include "core/cp932.h"
#include "core/platform.h"
#include "core/results_recorder.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"

#include <QLineEdit>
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
    const results_recorder::Recording recording =
        results_recorder::record(drill, results_recorder::table_path(), QString(), platform().now());
    auto *window = new frmkekka(&recording);
    window->show();
    window->Grid1->scrollToBottom();
    context.save(window, QStringLiteral("results_full"));
}};

void write_learners(SnapshotContext &context)
{
    context.env.write_bytes(QStringLiteral("k3siyou.dat"),
                            cp932::encode(QStringLiteral(" 3 \r\nはなこ\r\nたろう\r\nじろう\r\n")).value());
}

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
