// The title screen of a learner who has done the first sets: the marks in
// the list, "つぎは これ", today's review and the weak kanji.

#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/practice_fixture.h"
#include "windows/common/navigator.h"

#include <QPushButton>

namespace {

const SnapshotRegistration title_practice{"title_practice", [](SnapshotContext &context) {
    const QString folder = context.env.program_folder();
    const QStringList sets = program_folder_sets(folder);
    const QDate today = context.env.platform.clock.date();
    // Three sets done a week ago and since, one of them all right, and misses due today.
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
    context.save(navigator::show_title(), QStringLiteral("title_practice"));
}};

} // namespace
