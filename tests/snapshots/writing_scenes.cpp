// The writing drill: a problem with its highlight, a stroke on the canvas,
// the revealed answer, the practice model, the panel of saved answers, the
// writing check's lines and the stroke-order view.

#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"
#include "windows/writing/drawing_canvas.h"
#include "windows/writing/frmfutosa.h"
#include "windows/writing/frmtegaki.h"
#include "windows/writing/stroke_order_view.h"

#include <QAction>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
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
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    context.save(drill, QStringLiteral("writing_problem"));
}};

const SnapshotRegistration stroke{"writing_stroke", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    write_attempt(drill->pickotae);
    context.save(drill, QStringLiteral("writing_stroke"));
}};

const SnapshotRegistration revealed{"writing_revealed", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    write_attempt(drill->pickotae);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_revealed"));
}};

// Marked ○ and, on the next problem, ×: the header then reads だい２もん.
const SnapshotRegistration marked{"writing_marked", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    write_attempt(drill->pickotae);
    drill->cmdtasikame->click();
    drill->cmdmaru->click();
    context.save(drill, QStringLiteral("writing_marked_maru"));
    drill->cmdtugi->click();
    write_attempt(drill->pickotae, 10);
    drill->cmdtasikame->click();
    drill->cmdbatu->click();
    context.save(drill, QStringLiteral("writing_marked_batu"));
}};

const SnapshotRegistration pen_width{"writing_pen_width", [](SnapshotContext &context) {
    auto *window = new frmfutosa;
    window->show();
    context.save(window, QStringLiteral("writing_pen_width"));
}};

// The pen-colour window over the drill, as 線の色 opens it.
const SnapshotRegistration pen_colour{"writing_pen_colour", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    QTimer::singleShot(0, [&context] {
        QWidget *window = find_window(QStringLiteral("frmiro"));
        if (!window)
            return;
        context.save(window, QStringLiteral("writing_pen_colour"));
        window->close();
    });
    drill->cmdcolor->click();
}};

const SnapshotRegistration practice{"writing_practice", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), {});
    drill->cmdrensyu->click();
    write_attempt(drill->pickotae, 10);
    context.save(drill, QStringLiteral("writing_practice"));
}};

const SnapshotRegistration practice_two{"writing_practice_two", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年09 ねつ 医者病院薬"),
                                  {0, 0, 0, 0, 0, 0, 0, 0, 0.15});
    drill->cmdrensyu->click();
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_practice_two"));
}};

const SnapshotRegistration saved{"writing_saved", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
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

// 川 on the board: corners on a 0..100 square that fills most of its height.
void write_kawa(DrawingCanvas *canvas, bool right_to_left, bool as_san = false, bool askew = false)
{
    QList<QList<QPointF>> strokes{{{30, 15}, {28, 50}, {20, 85}}, {{50, 20}, {50, 75}}, {{75, 10}, {75, 90}}};
    if (as_san)
        strokes = {{{25, 25}, {75, 23}}, {{30, 50}, {70, 49}}, {{15, 80}, {85, 78}}};
    if (askew)
        strokes[1] = {{42, 30}, {58, 62}};
    if (right_to_left)
        std::reverse(strokes.begin(), strokes.end());
    const double side = canvas->height() * 0.8;
    const QPointF corner((canvas->width() - side) / 2, canvas->height() * 0.1);
    for (const auto &stroke : strokes) {
        QPointF at = corner + stroke[0] * side / 100;
        canvas->press(Qt::LeftButton, at);
        for (qsizetype k = 1; k < stroke.size(); ++k) {
            const QPointF to = corner + stroke[k] * side / 100;
            const int steps = std::max(1, static_cast<int>(QLineF(at, to).length() / 4));
            for (int step = 1; step <= steps; ++step)
                canvas->move(Qt::LeftButton, at + (to - at) * step / steps);
            at = to;
        }
    }
}

frmtegaki *open_kawa(SnapshotContext &context)
{
    auto &s = mkanji2::state();
    s.font_name = QStringLiteral("Klee One");
    s.kaki_mode = true;
    s.mondai_last = 9;
    for (size_t k = 0; k < 10; ++k) {
        s.mondai_bun[k] = QStringLiteral("かわであそぶ");
        s.kotae[k] = QStringLiteral("川");
        s.ichi[k] = 1;
        s.mojisu[k] = 2;
    }
    context.env.platform.random_values = {};
    return static_cast<frmtegaki *>(navigator::show_writing_drill());
}

const SnapshotRegistration check_right{"writing_check_right", [](SnapshotContext &context) {
    frmtegaki *drill = open_kawa(context);
    write_kawa(drill->pickotae, false);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_check_right"));
}};

const SnapshotRegistration check_order{"writing_check_order", [](SnapshotContext &context) {
    frmtegaki *drill = open_kawa(context);
    write_kawa(drill->pickotae, true);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_check_order"));
}};

const SnapshotRegistration check_shape{"writing_check_shape", [](SnapshotContext &context) {
    frmtegaki *drill = open_kawa(context);
    write_kawa(drill->pickotae, false, true);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_check_shape"));
}};

const SnapshotRegistration check_unsure{"writing_check_unsure", [](SnapshotContext &context) {
    frmtegaki *drill = open_kawa(context);
    write_kawa(drill->pickotae, false, false, true);
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("writing_check_unsure"));
}};

// The order line's かきじゅん: the view on its second stroke, the pupil's
// stroke that came too soon coloured on the board.
const SnapshotRegistration order_view{"writing_kakijun_order", [](SnapshotContext &context) {
    frmtegaki *drill = open_kawa(context);
    write_kawa(drill->pickotae, true);
    drill->cmdtasikame->click();
    drill->cmdkakijun->click();
    drill->kakijun_view->cmdsusumu->click();
    context.save(drill, QStringLiteral("writing_kakijun_order"));
}};

const SnapshotRegistration stroke_order{"writing_kakijun", [](SnapshotContext &context) {
    frmtegaki *drill = open_drill(context, QStringLiteral("3年27 かわ 湖岸流深"), pool_first);
    drill->mnukakijun->trigger();
    context.save(drill, QStringLiteral("writing_kakijun"));
}};

} // namespace
