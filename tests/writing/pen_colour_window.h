#pragma once
// Driving the modal pen-colour window from a test.

#include <functional>

class frmiro;

// Opens the window with `open` (線の色 or its menu item) and, while it is up,
// does `inside` as a pupil would; a window still open afterwards is closed
// from its close box.
void in_pen_colour_window(const std::function<void()> &open, const std::function<void(frmiro &)> &inside);

// The same, choosing "ほかの いろ": the colour dialog answers what the scripted
// platform was told to.
void pen_colour_from_dialog(const std::function<void()> &open);
