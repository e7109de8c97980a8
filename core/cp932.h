#pragma once
// Windows code page 932 (Shift_JIS with the NEC and IBM extensions), the
// encoding of every data file teachers already have.

#include <QByteArray>
#include <QString>
#include <optional>

namespace cp932 {

// The whole text, or nothing when a byte sequence is not CP932.
std::optional<QString> decode(const QByteArray &bytes);

// The bytes, or nothing when a character has no CP932 form. Characters a
// Linux input method types differently from Windows are mapped first.
std::optional<QByteArray> encode(const QString &text);

// U+301C wave dash to U+FF5E and the like: the spelling CP932 knows.
QString to_windows_spelling(const QString &text);

// True when every character of the text survives a write unchanged.
bool can_store(const QString &text);

// The text with each character that has no CP932 form replaced by "〓".
QString with_stand_ins(const QString &text);

} // namespace cp932
