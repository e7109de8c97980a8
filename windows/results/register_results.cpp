#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/results/frmtokuten.h"

void register_results_windows()
{
    navigator::register_window(WindowKind::score, [] { return new frmtokuten; });
}
