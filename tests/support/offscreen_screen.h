#pragma once
// A screen of a chosen size for the headless platform, for tests and
// benchmarks that need an exact layout scale. Call before the QApplication
// is created.

void use_offscreen_screen(int width, int height);
