#pragma once
// Romaji typed on a keyboard without an input method, turned into hiragana
// key by key as an input method would: the letters that may still grow into
// a kana ("k", "sh", "ky", a lone "n") wait at the end of the text as typed.

#include <QString>

namespace romaji {

// Whether the conversion takes this key: a Latin letter or the apostrophe.
bool takes(QChar key);

// The text before the caret once one more key is typed: the Latin letters
// waiting at its end and the key become kana as far as they go.
QString type_key(const QString &before, QChar key);

// The text as it is handed in: a lone "n" still waiting at its end is ん.
QString finish(const QString &text);

} // namespace romaji
