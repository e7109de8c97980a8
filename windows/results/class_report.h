#pragma once
// The printable report: an A4 PDF with the class overview on the first page
// and one page for each learner and the everyone table (figures, the points
// chart, the kanji missed most). The Japanese faces are embedded.

#include "core/class_summary.h"

#include <QDateTime>
#include <QString>

// False when the file could not be written.
bool write_class_report(const QString &path, const class_summary::Class &figures, const QDateTime &printed);
