#pragma once
// Learners' names in あいうえお order: names in kana by their reading
// (katakana as hiragana, half-width as full-width), then every other name
// (kanji, letters) by character code.

#include <QStringList>

namespace name_order {

bool before(const QString &a, const QString &b);

QStringList sorted(QStringList names);

} // namespace name_order
