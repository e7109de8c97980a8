#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/frmsiyousya.h"
#include "windows/results/frmtokuten.h"

void register_results_windows()
{
    navigator::register_window(WindowKind::score, [](const Handover &handover) {
        return new frmtokuten(handover.drill ? *handover.drill : DrillResult{});
    });
    navigator::register_window(WindowKind::results,
                               [](const Handover &handover) { return new frmkekka(handover.recording); });
    navigator::register_window(WindowKind::learners, [] { return new frmsiyousya; });
    navigator::register_window(WindowKind::class_overview, [] { return new frmkurasu; });
}
