#pragma once
// The coverage of the library as a Markdown table (docs/library.md), one row
// per kanji of grade 3: problems, on readings, kun readings, whole-word readings.

#include "core/library_check.h"

#include <QString>

QString coverage_table(const QList<KanjiCoverage> &coverage);
