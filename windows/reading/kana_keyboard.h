#pragma once
// The on-screen kana keyboard of the reading drill: which kana each of the
// 90 keys carries, its face colour and whether it can be pressed. The grid
// reads the kana table from right to left, 18 columns by 5 rows; key i
// stands in row i / 18 and column i % 18.

#include <QString>

namespace kana_keyboard {

constexpr int columns = 18;
constexpr int rows = 5;
constexpr int key_count = columns * rows;

// The kana of key i, or empty for a blank key.
QString caption(int key);

// Palette index of the face colour: every key of a column shares it.
int palette_index(int column);

// The fourteen blank keys that never react.
bool disabled(int key);

// ゃ, っ, ゅ and ょ, drawn in a smaller size.
bool small_kana(int key);

// Where an arrow key moves from `key`, one column and/or row a step: the
// next key in that direction that carries a kana, or `key` itself at the edge.
int neighbour(int key, int column_step, int row_step);

// The key the keyboard is entered at from the Tab order: あ.
constexpr int first_key = columns - 1;

} // namespace kana_keyboard
