#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

void register_reading_windows()
{
    navigator::register_window(WindowKind::reading_drill, [](const Handover &handover) {
        return new frmkanjiy1(handover.order ? *handover.order : QList<qint16>{});
    });
}
