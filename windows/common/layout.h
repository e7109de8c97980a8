#pragma once
// Scaled layout shared by the full-screen windows: design values times the
// window's factor, rounded to whole pixels with halves to the even neighbour.

#include <QRect>

class QWidget;

// design value × bairitu, rounded half to even as the layout tables require.
int scaled(double design_value, float bairitu);

// Sets a control's size and position, in pixels, in this order of arguments.
void set_cont(QWidget *control, int width, int height, int left, int top);

// The same from design values, in set_cont's order, each scaled by bairitu.
void set_cont_scaled(QWidget *control, float bairitu, double width, double height, double left, double top);

// Places a top-level window over the whole of its screen's available area and
// hands back the inner (client) size it will have.
QSize fill_screen(QWidget *window);

// How much larger a teacher's window is drawn than its design, which is made
// for an 800×600 screen: the smaller of the two ratios of the screen's
// available area to that, and never below 1 (a small screen keeps the design).
// Multiplies the window's bairitu and every font size it sets.
float screen_enlargement(QWidget *window);

class QMenuBar;

// The menu bar and every menu under it in the program's font times the
// window's screen_enlargement, so that menus grow with the rest on a big
// screen. Call once the menus are made, before laying out below the bar.
void enlarge_menus(QMenuBar *bar);

// Centres a fixed-size top-level window on its screen.
void centre_on_screen(QWidget *window);
