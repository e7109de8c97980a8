#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"

void register_reading_windows() {}
