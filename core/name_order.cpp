#include "core/name_order.h"

#include <algorithm>

namespace name_order {

namespace {

bool is_kana(char16_t c) { return (c >= u'\u3041' && c <= u'\u309F') || (c >= u'\u30A1' && c <= u'\u30FF'); }

// The name as it is read: hiragana throughout.
QString reading(const QString &name)
{
    QString folded = name.normalized(QString::NormalizationForm_KC);
    for (QChar &c : folded)
        if (c.unicode() >= u'\u30A1' && c.unicode() <= u'\u30F6')
            c = QChar(char16_t(c.unicode() - 0x60));
    return folded;
}

bool kana_name(const QString &name)
{
    const QString folded = name.normalized(QString::NormalizationForm_KC);
    return !folded.isEmpty() && is_kana(folded.front().unicode());
}

} // namespace

bool before(const QString &a, const QString &b)
{
    const bool kana_a = kana_name(a), kana_b = kana_name(b);
    if (kana_a != kana_b)
        return kana_a;
    if (kana_a) {
        const QString ra = reading(a), rb = reading(b);
        if (ra != rb)
            return ra < rb;
    }
    // Names that read alike (さくら, サクラ) keep a fixed order by their code.
    return a < b;
}

QStringList sorted(QStringList names)
{
    std::stable_sort(names.begin(), names.end(), before);
    return names;
}

} // namespace name_order
