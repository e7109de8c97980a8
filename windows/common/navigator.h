#pragma once
// How windows open one another without knowing each other's classes: the
// program registers a factory per window at start-up, and a window asks for
// another one by what it is.

#include <functional>

class QWidget;

enum class WindowKind {
    title,         // frmhyosi
    folder,        // frmfile (modal)
    editor,        // frmmondai
    reading_drill, // frmkanjiy1
    writing_drill, // frmtegaki
    pen_width,     // frmfutosa (modal)
    learners,      // frmsiyousya (modal)
    score,         // frmtokuten
    results,       // frmkekka (modal, only to look)
    class_overview, // frmkurasu (modal)
};

namespace navigator {

using Factory = std::function<QWidget *()>;
void register_window(WindowKind kind, Factory factory);

// Loads the window afresh (its load sequence runs in its constructor) and shows
// it as an ordinary window. Null when no factory is registered.
QWidget *show(WindowKind kind);

// Loads the window and shows it modal; returns when it has been unloaded.
void show_modal(WindowKind kind);

inline QWidget *show_title() { return show(WindowKind::title); }
inline QWidget *show_editor() { return show(WindowKind::editor); }
inline QWidget *show_reading_drill() { return show(WindowKind::reading_drill); }
inline QWidget *show_writing_drill() { return show(WindowKind::writing_drill); }
inline QWidget *show_score() { return show(WindowKind::score); }
inline void show_folder_window() { show_modal(WindowKind::folder); }
inline void show_pen_width() { show_modal(WindowKind::pen_width); }
inline void show_learners() { show_modal(WindowKind::learners); }
inline void show_results() { show_modal(WindowKind::results); }
inline void show_class_overview() { show_modal(WindowKind::class_overview); }

} // namespace navigator
