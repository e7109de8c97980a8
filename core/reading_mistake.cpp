#include "core/reading_mistake.h"

namespace {

// Small kana and their large forms, each at the same index.
const QString smalls = QStringLiteral("ぁぃぅぇぉっゃゅょゎ");
const QString larges = QStringLiteral("あいうえおつやゆよわ");

QString as_hiragana(QString text)
{
    for (QChar &c : text)
        if (c >= u'ァ' && c <= u'ヶ')
            c = QChar(c.unicode() - 0x60);
    return text;
}

QString all_large(QString text)
{
    for (QChar &c : text)
        if (const qsizetype i = smalls.indexOf(c); i >= 0)
            c = larges[i];
    return text;
}

// Without dakuten or handakuten: ば, ぱ and は all read as は.
QString without_marks(const QString &text)
{
    QString bare = text.normalized(QString::NormalizationForm_D);
    bare.remove(QChar(0x3099));
    bare.remove(QChar(0x309A));
    return bare;
}

} // namespace

namespace reading_mistake {

QString small_kana(QChar small) { return QStringLiteral("ちいさい「%1」に きをつけよう").arg(small); }

QString reason(const QString &answer, const QString &expected, const QString &after)
{
    if (answer.isEmpty() || answer == expected)
        return {};
    if (answer.startsWith(expected) && after.startsWith(answer.mid(expected.size())))
        return okurigana;
    if (as_hiragana(answer) == expected)
        return katakana;
    if (all_large(answer) == all_large(expected)) {
        qsizetype i = 0;
        while (answer[i] == expected[i])
            ++i;
        return small_kana(smalls.contains(expected[i]) ? expected[i] : answer[i]);
    }
    if (without_marks(answer) == without_marks(expected))
        return voicing;
    return {};
}

} // namespace reading_mistake
