#pragma once
// Why a reading marked × may have gone wrong: the common slips of a pupil,
// each named by a short kind line in kana.

#include <QString>

namespace reading_mistake {

inline const QString okurigana = QStringLiteral("おくりがなは いらないよ");
inline const QString katakana = QStringLiteral("ひらがなで かこう");
inline const QString voicing = QStringLiteral("てんてんに きをつけよう");
// The small kana the pupil should mind, e.g. ちいさい「っ」に きをつけよう.
QString small_kana(QChar small);

// The line for an answer that differs from the expected reading, or empty
// when no common cause fits (an empty answer says nothing). `after` is the
// sentence after the marked kana, where the okurigana stand.
QString reason(const QString &answer, const QString &expected, const QString &after);

} // namespace reading_mistake
