// The windows whose faces ふりがな changes, once more with it off, to set
// beside the same scenes with it on (the setting's default).

#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"

#include <QString>
#include <array>
#include <vector>

namespace {

const std::array scenes_with_readings{"title_results_on",  "learners_choose", "reading_problem",
                                      "reading_hint",      "writing_problem", "score_missed_60",
                                      "results_three",     "results_older"};

const auto furigana_off = [] {
    std::vector<SnapshotRegistration> registrations;
    for (const char *scene : scenes_with_readings) {
        const QString name = QString::fromLatin1(scene) + QStringLiteral("_furigana_off");
        registrations.emplace_back(qPrintable(name), [scene](SnapshotContext &context) {
            mkanji2::state().furigana_ari = false;
            SnapshotContext renamed{context.env, context.out_dir, [&context](QWidget *window, const QString &name) {
                context.look(window, name + QStringLiteral("_furigana_off"));
            }};
            // Looked up when run: the scenes register in no set order.
            snapshot_scenes().at(QString::fromLatin1(scene))(renamed);
        });
    }
    return registrations;
}();

} // namespace
