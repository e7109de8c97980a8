/*
 * Registers a factory that makes a new frmmondai for the editor kind.
 */
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/editor/frmmondai.h"

void register_editor_windows()
{
    navigator::register_window(WindowKind::editor, [] { return new frmmondai; });
}
