#pragma once
// What the program and its tests set up once: Japanese everywhere (Qt's own
// buttons and dialogs too), the substituted faces, one style on every system.

class QApplication;

void set_up_application(QApplication &app);

