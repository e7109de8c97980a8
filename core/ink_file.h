#pragma once
// The pupil's ink kept for the teacher: for each writing drill recorded in a
// results table, the panel of saved answers with each problem's answer and
// the pupil's mark under its cell, as a PNG in the program folder's "ink"
// folder, named after the results file and a key of its record
// (ink/k3はなこ_0123456789ab.png), which the learner's records make.

#include "core/drill_result.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>

namespace ink_file {

// The picture's path for the record of that key of the results file at results_path.
QString path_for(const QString &results_path, const QString &key);

// The key's length: twelve hexadecimal digits.
constexpr int key_length = 12;

// The panel (5 × 2 square cells of side cell, in the order shown) with each
// problem's answer and ○ or × under its cell, and a small mark of this colour
// in the corner of a cell where the pupil and the writing check disagree.
QImage compose(const QImage &panel, double cell, const DrillResult &drill);
inline const QColor disagreement_colour{0xFF, 0x80, 0x00};

// Writes the picture atomically, under the file's lock, making the folder
// when needed; false when it could not be written (an older picture of that
// name stays as it was).
bool write(const QString &path, const QImage &picture);

// The picture; nothing when there is no file; a null picture when a file is
// there but cannot be read as one (not a PNG, damaged, or far too big).
std::optional<QImage> read(const QString &path);

// Removes every picture of the results file (also those an older version
// named after the row) and anything else standing under such a name; false
// when one would not go.
bool remove_all(const QString &results_path);

} // namespace ink_file
