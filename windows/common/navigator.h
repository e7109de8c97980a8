#pragma once
// How windows open one another without knowing each other's classes: the
// program registers a factory per window at start-up, and a window asks for
// another one by what it is. What one window hands the next (the drill just
// finished, the record just made) goes along explicitly.

#include "core/drill_result.h"
#include "core/learner_records.h"

#include <QColor>
#include <functional>

class QWidget;

enum class WindowKind {
    title,         // frmhyosi
    folder,        // frmfile (modal)
    editor,        // frmmondai
    reading_drill, // frmkanjiy1
    writing_drill, // frmtegaki
    pen_width,     // frmfutosa (modal)
    pen_colour,    // frmiro (modal): handed the pen's and the board's colours
    learners,      // frmsiyousya (modal)
    score,         // frmtokuten: handed the finished drill
    results,       // frmkekka (modal): handed whose records to show
    class_overview, // frmkurasu (modal)
};

// The pen-colour window's question and, once it closes, its answer.
struct PenColour {
    QColor pen;   // the pen's colour; the one chosen afterwards
    QColor board; // the board the pen writes on
};

// What the opener hands the window it opens; valid while its factory runs
// (and, for a modal window, until it has closed).
struct Handover {
    const DrillResult *drill = nullptr;
    // A drill window: the slots to run, in order (the problems missed last
    // time); none for a whole drill.
    const QList<qint16> *order = nullptr;
    PenColour *pen_colour = nullptr;
    // The results window: whose records it shows.
    const LearnerRecords *records = nullptr;
};

namespace navigator {

using Factory = std::function<QWidget *()>;
using HandoverFactory = std::function<QWidget *(const Handover &)>;
void register_window(WindowKind kind, Factory factory);
void register_window(WindowKind kind, HandoverFactory factory);

// Loads the window afresh (its load sequence runs in its constructor) and shows
// it as an ordinary window. Null when no factory is registered.
QWidget *show(WindowKind kind, const Handover &handover = {});

// Loads the window and shows it modal; returns when it has been unloaded.
void show_modal(WindowKind kind, const Handover &handover = {});
// The same for a window its owner loaded (the score screen's results window).
void run_modal(QWidget *window);

inline QWidget *show_title() { return show(WindowKind::title); }
inline QWidget *show_editor() { return show(WindowKind::editor); }
inline QWidget *show_reading_drill() { return show(WindowKind::reading_drill); }
inline QWidget *show_writing_drill() { return show(WindowKind::writing_drill); }
// A drill of the mode over just these problems, in this order.
inline QWidget *show_drill_over(DrillMode mode, const QList<qint16> &order)
{
    return show(mode == DrillMode::writing ? WindowKind::writing_drill : WindowKind::reading_drill,
                {nullptr, &order});
}
inline QWidget *show_score(const DrillResult &drill) { return show(WindowKind::score, {&drill}); }
inline void show_folder_window() { show_modal(WindowKind::folder); }
inline void show_pen_width() { show_modal(WindowKind::pen_width); }
inline void show_pen_colour(PenColour &choice)
{
    show_modal(WindowKind::pen_colour, {.pen_colour = &choice});
}
inline void show_learners() { show_modal(WindowKind::learners); }
// To look at a learner's records (or everyone's).
inline void show_results(const LearnerRecords &records)
{
    show_modal(WindowKind::results, {.records = &records});
}
inline void show_class_overview() { show_modal(WindowKind::class_overview); }

} // namespace navigator
