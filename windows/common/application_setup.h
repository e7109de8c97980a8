#pragma once
// What the program and its tests set up once: Japanese everywhere (Qt's own
// buttons and dialogs too), the substituted faces, one style on every system.

class QApplication;

void set_up_application(QApplication &app);

// After the event loop, while the application object still exists: the
// platform layer with its sounds first, then every window still loaded or
// waiting for deletion. Qt objects left for the exit handlers can hang or crash
// the process after its last window has gone.
void tear_down_application();
