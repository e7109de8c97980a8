#include "windows/reading/kana_keyboard.h"

#include <algorithm>
#include <array>

namespace kana_keyboard {

namespace {
// One text per row, one character per column; "・" marks a blank key.
const std::array<const char16_t *, rows> table{
    u"ゃっぱばだざがんわらやまはなたさかあ",
    u"・・ぴびぢじぎ・・り・みひにちしきい",
    u"ゅ・ぷぶづずぐ・・るゆむふぬつすくう",
    u"・・ぺべでぜげ・・れ・めへねてせけえ",
    u"ょ・ぽぼどぞご・をろよもほのとそこお",
};

constexpr std::array<int, 14> disabled_keys{18, 19, 26, 28, 37, 43, 44, 54, 55, 61, 62, 64, 73, 79};
constexpr std::array<int, 4> small_keys{0, 1, 36, 72};
} // namespace

QString caption(int key)
{
    if (key < 0 || key >= key_count)
        return {};
    const QChar kana(table[static_cast<size_t>(key / columns)][key % columns]);
    return kana == u'・' ? QString() : QString(kana);
}

int palette_index(int column)
{
    if (column <= 1)
        return 8; // small kana, grey
    if (column == 2)
        return 11; // half-voiced, light cyan
    if (column <= 6)
        return 10; // voiced, light green
    return 14; // plain kana and ん, light yellow
}

bool disabled(int key) { return std::ranges::find(disabled_keys, key) != disabled_keys.end(); }

bool small_kana(int key) { return std::ranges::find(small_keys, key) != small_keys.end(); }

int neighbour(int key, int column_step, int row_step)
{
    int column = key % columns;
    int row = key / columns;
    for (;;) {
        column += column_step;
        row += row_step;
        if (column < 0 || column >= columns || row < 0 || row >= rows || (column_step == 0 && row_step == 0))
            return key;
        const int next = row * columns + column;
        if (!disabled(next) && !caption(next).isEmpty())
            return next;
    }
}

} // namespace kana_keyboard
