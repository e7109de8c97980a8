// The writing drill: a problem with its highlight, a stroke on the canvas,
// the revealed answer, the practice model, and the panel of saved answers.

#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmtegaki.h"

#include <QPushButton>
#include <cmath>

namespace {

// Opens the drill on a shipped set; the random numbers decide which problem
// comes first (the last one picks the place of problem 0).
frmtegaki *open_drill(SnapshotContext &context, const QString &set, QList<double> randoms)
{
    auto &s = mkanji2::state();
    s.font_name = QStringLiteral("Klee One");
    s.oto_ari = true;
    s.kaki_mode = true;
    read_problem_set(context.env.file(set + QStringLiteral(".ka3")), s, AnswerTarget::kotae);
    context.env.platform.random_values = std::move(randoms);
    return static_cast<frmtegaki *>(navigator::show_writing_drill());
}

// A pupil's attempt: a few strokes in short segments, in canvas fractions.
void write_attempt(DrawingCanvas *canvas, int shift = 0)
{
    const QList<QList<QPointF>> strokes{
        {{0.30, 0.18}, {0.30, 0.82}},
        {{0.30, 0.20}, {0.70, 0.20}, {0.68, 0.80}},
        {{0.30, 0.50}, {0.68, 0.50}},
        {{0.30, 0.80}, {0.68, 0.80}},
        {{0.50, 0.20}, {0.50, 0.80}},
    };
    const double w = canvas->width();
    const double h = canvas->height();
    for (const auto &stroke : strokes) {
        QPointF at(stroke[0].x() * w + shift, stroke[0].y() * h);
        canvas->press(Qt::LeftButton, at);
        for (qsizetype k = 1; k < stroke.size(); ++k) {
            const QPointF to(stroke[k].x() * w + shift, stroke[k].y() * h);
            const int steps = std::max(1, static_cast<int>(QLineF(at, to).length() / 4));
            for (int step = 1; step <= steps; ++step)
                canvas->move(Qt::LeftButton, at + (to - at) * step / steps);
            at = to;
        }
    }
}

const QList<double> pool_first{0, 0, 0, 0, 0, 0, 0, 0, 0.95};

const SnapshotRegistration problem{"writing_problem", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年23 かわ 湖岸流深"), pool_first);
    context.save(drill, QStringLiteral("writing_problem"));
}};

const SnapshotRegistration stroke{"writing_stroke", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年23 かわ 湖岸流深"), pool_first);
    write_attempt(drill->pickotae);
    context.save(drill, QStringLiteral("writing_stroke"));
}};

const SnapshotRegistration revealed{"writing_revealed", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年23 かわ 湖岸流深"), pool_first);
    write_attempt(drill->pickotae);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_revealed"));
}};

const SnapshotRegistration practice{"writing_practice", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年23 かわ 湖岸流深"), {});
    drill->cmdrensyu->click();
    write_attempt(drill->pickotae, 10);
    context.save(drill, QStringLiteral("writing_practice"));
}};

const SnapshotRegistration practice_two{"writing_practice_two", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年08 ねつ 医者病院薬"),
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0.15});
    drill->cmdrensyu->click();
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_practice_two"));
}};

const SnapshotRegistration saved{"writing_saved", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("３年23 かわ 湖岸流深"), pool_first);
    // Seven attempts revealed, one skipped, then the panel.
    for (int position = 0; position < 9; ++position) {
        if (position != 5) {
            write_attempt(drill->pickotae, position * 5);
            drill->cmdtasikame->click();
            (position % 3 ? drill->cmdmaru : drill->cmdbatu)->click();
        }
        drill->cmdtugi->click();
    }
    drill->mnudasu->trigger();
    context.save(drill, QStringLiteral("writing_saved"));
}};

} // namespace
