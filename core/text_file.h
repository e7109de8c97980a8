#pragma once
// Whole-file reads and writes in code page 932. Every write replaces the file
// atomically: the old file stays intact until the new one is complete.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace text_file {

// The decoded text, or nothing when the file is missing, unreadable, not a
// regular file (after following links), larger than 64 MB or not CP932.
std::optional<QString> read(const QString &path);

// The file's bytes as they stand, on the same terms (no decoding).
std::optional<QByteArray> read_bytes(const QString &path);

// A regular file after following links: no folder, FIFO, device or socket.
bool is_regular(const QString &path);

// False when the text cannot be encoded or the file cannot be written.
bool write(const QString &path, const QString &text);

// Replaces the file with these bytes as they are (files of our own in UTF-8).
bool write_bytes(const QString &path, const QByteArray &bytes);

// The same, for a file that was read and could not be read whole: while
// keep_old is set, the file as it stands is first copied to path + ".bak"
// (replacing an older copy), and keep_old is cleared once that is done.
bool write(const QString &path, const QString &text, bool &keep_old);

// For tests: the hook sees the path of every write and returns true to make it
// fail as a full disk would, after part of the new text has gone out. An
// empty function (the default) lets every write through.
void set_write_fault(std::function<bool(const QString &path)> fault);

} // namespace text_file
