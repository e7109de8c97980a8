#pragma once
// The class overview as a file for spreadsheet programs: UTF-8 with a
// byte-order mark (so that they read the Japanese), comma-separated, one row
// per learner and the class's most missed kanji below.

#include "core/class_summary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace class_export {

// The overview's column headers, the same on the screen, in the file and on paper.
QStringList column_headers();

// One learner's cells in the order of column_headers(); a mode without
// drills shows an empty last and average.
QStringList row_cells(const class_summary::Learner &learner);

// "湖(5) 橋(3)": kanji and misses, most first.
QString kanji_counts(const QList<class_summary::KanjiCount> &counts);

QByteArray csv_bytes(const class_summary::Class &figures);

} // namespace class_export
