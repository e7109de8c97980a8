#pragma once
// The highlight of both drills: a label over the marked part of the sentence,
// sizing itself to its text, placed from the sentence's left and font size.

#include "core/drill.h"

class QLabel;

// Hides the label when there is nothing to highlight; otherwise gives it the
// text, puts it over the marked part and brings it to the front.
void show_highlight(QLabel *label, const QLabel *sentence, const Highlight &highlight);
