#pragma once
// The printable report: the class overview on the first page and a page for
// each learner and the everyone table (figures, the points chart, the kanji
// missed most, the drills of the period), the class's name and the period on
// every page. As an A4 PDF with the Japanese faces embedded, or on a printer.

#include "core/class_summary.h"

#include <QDateTime>
#include <QString>

class QPagedPaintDevice;

// False when the pages could not be painted.
bool paint_class_report(QPagedPaintDevice &device, const class_summary::Class &figures, const QDateTime &printed,
                        const QString &class_name);

// False when the file could not be written.
bool write_class_report(const QString &path, const class_summary::Class &figures, const QDateTime &printed,
                        const QString &class_name);
