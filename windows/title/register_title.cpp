/*
 * Hands navigator one factory for the title window and one for the folder window, each making a
 * new window.
 */
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/title/frmfile.h"
#include "windows/title/frmhyosi.h"

void register_title_windows()
{
    navigator::register_window(WindowKind::title, [] { return new frmhyosi; });
    navigator::register_window(WindowKind::folder, [] { return new frmfile; });
}
