#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/writing/frmfutosa.h"
#include "windows/writing/frmtegaki.h"

void register_writing_windows()
{
    navigator::register_window(WindowKind::writing_drill, [](const Handover &handover) {
        return new frmtegaki(handover.order ? *handover.order : QList<qint16>{});
    });
    navigator::register_window(WindowKind::pen_width, [] { return new frmfutosa; });
}
