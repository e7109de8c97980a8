#include "core/praise.h"

QString praise(int right, int asked)
{
    if (asked <= 0)
        return {};
    const int percent = 100 * right / asked;
    if (percent >= 100)
        return QStringLiteral("ぜんぶ できたね！すごい！");
    if (percent >= 70)
        return QStringLiteral("よくできました");
    if (percent >= 40)
        return QStringLiteral("もうすこし！");
    return QStringLiteral("いっしょに がんばろう");
}
