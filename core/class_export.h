#pragma once
// The class overview as the screen, the file and the paper show it: the
// texts of its cells, and the overview as a file for spreadsheet programs
// (UTF-8 with a byte-order mark, so that they read the Japanese;
// comma-separated): the period, one row per learner, the class's most missed
// kanji, then one row per drill of the period.

#include "core/class_summary.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace class_export {

// The overview's column headers, the same on the screen, in the file and on paper.
QStringList column_headers();
// The same over two lines, so that the number columns stay narrow.
QStringList two_line_headers();

// One learner's cells in the order of column_headers(); a mode without
// drills shows an empty last and average.
QStringList row_cells(const class_summary::Learner &learner);

// "湖(5) 橋(3)": kanji and misses, most first.
QString kanji_counts(const QList<class_summary::KanjiCount> &counts);

// "2026/04/08"; empty for no day.
QString day_text(const QDate &day);

// "このしゅう（12月14日〜12月20日）", "ぜんぶ".
QString period_text(const class_summary::Class &figures);

// The names of the periods, in the order the overview offers them.
QStringList period_names();

// A drill as a row: date and time, mode, set, points.
QStringList drill_cells(const class_summary::Drill &drill);
QStringList drill_headers();

// A learner's best points in a set: "よ80 か70", either alone, or empty.
QString set_cell(const class_summary::SetBest &best);

QByteArray csv_bytes(const class_summary::Class &figures);

} // namespace class_export
