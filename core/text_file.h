#pragma once
// Whole-file reads and writes in code page 932. Every write replaces the file
// atomically: the old file stays intact until the new one is complete.

#include <QString>
#include <optional>

namespace text_file {

// The decoded text, or nothing when the file is missing, unreadable or not CP932.
std::optional<QString> read(const QString &path);

// False when the text cannot be encoded or the file cannot be written.
bool write(const QString &path, const QString &text);

// The same, for a file that was read and could not be read whole: while
// keep_old is set, the file as it stands is first copied to path + ".bak"
// (replacing an older copy), and keep_old is cleared once that is done.
bool write(const QString &path, const QString &text, bool &keep_old);

} // namespace text_file
