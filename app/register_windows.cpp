#include "app/register_windows.h"

#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/frmsiyousya.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmfile.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/frmfutosa.h"
#include "windows/writing/frmiro.h"
#include "windows/writing/frmtegaki.h"

void register_all_windows()
{
    register_title_windows();
    register_editor_windows();
    register_reading_windows();
    register_writing_windows();
    register_results_windows();
}

void register_title_windows()
{
    navigator::register_window(WindowKind::title, [] { return new frmhyosi; });
    navigator::register_window(WindowKind::folder, [] { return new frmfile; });
}

void register_editor_windows()
{
    navigator::register_window(WindowKind::editor, [] { return new frmmondai; });
}

void register_reading_windows()
{
    // A drill window is handed the problems to run when it is a drill of the missed ones.
    navigator::register_window(WindowKind::reading_drill, [](const Handover &handover) {
        return new frmkanjiy1(handover.order ? *handover.order : QList<qint16>{});
    });
}

void register_writing_windows()
{
    navigator::register_window(WindowKind::writing_drill, [](const Handover &handover) {
        return new frmtegaki(handover.order ? *handover.order : QList<qint16>{});
    });
    navigator::register_window(WindowKind::pen_width, [] { return new frmfutosa; });
    navigator::register_window(WindowKind::pen_colour, [](const Handover &handover) {
        return handover.pen_colour ? new frmiro(*handover.pen_colour) : nullptr;
    });
}

void register_results_windows()
{
    // The score screen is handed the drill just finished; the results window
    // whose records to show (the score screen loads its own after a drill).
    navigator::register_window(WindowKind::score, [](const Handover &handover) {
        return new frmtokuten(handover.drill ? *handover.drill : DrillResult{});
    });
    navigator::register_window(WindowKind::results, [](const Handover &handover) {
        return new frmkekka(handover.records ? *handover.records : LearnerRecords::in_use());
    });
    navigator::register_window(WindowKind::learners, [] { return new frmsiyousya; });
    navigator::register_window(WindowKind::class_overview, [] { return new frmkurasu; });
}
