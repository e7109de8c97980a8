#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

void register_reading_windows()
{
    navigator::register_window(WindowKind::reading_drill, [] { return new frmkanjiy1; });
}
