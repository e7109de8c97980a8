#pragma once
// A screen of a chosen size for the headless platform, for tests and
// benchmarks that need an exact layout scale. Call before the QApplication
// is created.

#include <vector>

// scale: the desktop's scale factor (device pixels per layout pixel).
void use_offscreen_screen(int width, int height, double scale = 1);

// When the first argument after the program reads WIDTHxHEIGHT or
// WIDTHxHEIGHT@SCALE, uses that screen and takes the argument away, so that
// the rest can go to QTest.
void use_offscreen_screen_from_arguments(std::vector<char *> &arguments);
