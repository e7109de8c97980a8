#pragma once
// Romaji typed on a keyboard without an input method, turned into hiragana
// key by key as an input method would: the letters that may still grow into
// a kana ("k", "sh", "ky", a lone "n") wait at the end of the text as typed.

#include <QString>

namespace romaji {

// Whether the conversion takes this key: a Latin letter or the apostrophe.
bool takes(QChar key);

struct Typed {
    QString kana;    // settled: kana only; a letter that can make none is dropped
    QString waiting; // letters that may still grow into a kana, shown as typed
};

// The letters still waiting and one more key, turned into kana as far as they go.
Typed type_key(const QString &waiting, QChar key);

// What the waiting letters stand for once nothing more can be added to them
// (the answer handed in, a kana key clicked): a lone "n" or "nn" is ん, any
// other letters make no kana and go.
QString finish(const QString &waiting);

} // namespace romaji
