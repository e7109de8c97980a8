#pragma once
// Many learners' names at once, as a teacher has them: typed or pasted one
// per line, or a text or CSV file (UTF-8 or CP932) from a class list, the
// name in the first column.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace name_import {

// One name per line, spaces at either end taken off, empty lines left out.
QStringList names_from_text(const QString &text);

// The file's names: the first field of each line of a CSV file, each line of
// any other; nothing when the bytes are neither UTF-8 nor CP932.
std::optional<QStringList> names_from_file(const QByteArray &bytes, bool csv);

} // namespace name_import
