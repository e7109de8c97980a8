/*
 * Cuts a text into runs of kanji and the rest, and gives a run its reading from a fixed table when
 * it holds a kanji outside the list of the first two grades. pieces() does all the cutting;
 * reading_missing() and with_readings() only walk its result, so the three agree on where a word
 * begins and ends. The list and the table stay constant, so the functions can be called in any
 * order.
 */
#include "core/furigana.h"

#include <QHash>

#include <algorithm>

namespace furigana {

namespace {

// kanjidic's grade 1 (80 kanji) and grade 2 (160), in its order; checked
// against kanjidic by the tests.
const QString first_two_years = QStringLiteral(
    "一右雨円王音下火花貝学気休玉金九空月犬見五口校左三山四子糸字耳七車手十出女小上森"
    "人水正生青石赤先千川早草足村大男竹中虫町天田土二日入年白八百文本名木目夕立力林六"
    "引羽雲園遠黄何夏家科歌画会回海絵外角楽活間丸岩顔帰汽記弓牛魚京強教近兄形計元原言"
    "古戸午後語交光公工広考行高合国黒今才細作算姉市思止紙寺時自室社弱首秋週春書少場色"
    "食心新親図数星晴声西切雪線船前組走多太体台谷知地池茶昼朝長鳥直通弟店点電冬刀東当"
    "答頭同道読内南肉馬買売麦半番父風分聞米歩母方北妹毎万明鳴毛門夜野矢友曜用来理里話");

// The words of the pupils' screens, menus and window titles, each kanji run
// with its reading there. A run missing here shows without a reading; the
// tests find every one on the pupils' screens.
const QHash<QString, QString> &readings()
{
    // Looked up by the whole run, not by its parts: 保存場所 needs its own entry although 保存 and 場所
    // have theirs. Kana endings stand outside the run, so 決 in 決める carries only き.
    static const QHash<QString, QString> table{
        {QStringLiteral("学習"), QStringLiteral("がくしゅう")},
        {QStringLiteral("学習者"), QStringLiteral("がくしゅうしゃ")},
        {QStringLiteral("問題"), QStringLiteral("もんだい")},
        {QStringLiteral("決"), QStringLiteral("き")},
        {QStringLiteral("決定"), QStringLiteral("けってい")},
        {QStringLiteral("消"), QStringLiteral("け")},
        {QStringLiteral("保存"), QStringLiteral("ほぞん")},
        {QStringLiteral("使"), QStringLiteral("つか")},
        {QStringLiteral("使用"), QStringLiteral("しよう")},
        {QStringLiteral("内容"), QStringLiteral("ないよう")},
        {QStringLiteral("得点"), QStringLiteral("とくてん")},
        {QStringLiteral("選択"), QStringLiteral("せんたく")},
        {QStringLiteral("成績表"), QStringLiteral("せいせきひょう")},
        {QStringLiteral("成績"), QStringLiteral("せいせき")},
        {QStringLiteral("全"), QStringLiteral("ぜん")},
        {QStringLiteral("変更"), QStringLiteral("へんこう")},
        {QStringLiteral("場所"), QStringLiteral("ばしょ")},
        {QStringLiteral("保存場所"), QStringLiteral("ほぞんばしょ")},
        {QStringLiteral("次"), QStringLiteral("つぎ")},
        {QStringLiteral("練習"), QStringLiteral("れんしゅう")},
        {QStringLiteral("漢字"), QStringLiteral("かんじ")},
        {QStringLiteral("部分"), QStringLiteral("ぶぶん")},
        {QStringLiteral("自分"), QStringLiteral("じぶん")},
        {QStringLiteral("合"), QStringLiteral("あ")},
        {QStringLiteral("始"), QStringLiteral("はじ")},
        {QStringLiteral("開"), QStringLiteral("ひら")},
        {QStringLiteral("終"), QStringLiteral("お")},
        {QStringLiteral("問"), QStringLiteral("と")},
        {QStringLiteral("送"), QStringLiteral("おく")},
        {QStringLiteral("写"), QStringLiteral("うつ")},
        {QStringLiteral("表"), QStringLiteral("ひょう")},
    };
    return table;
}

// 0x3005 is 々, which repeats the kanji before it. Counting it here keeps 人々 in one run, while
// needs_reading() leaves it out, so it never calls for a reading by itself.
bool is_kanji(QChar c) { return (c >= QChar(0x4E00) && c <= QChar(0x9FFF)) || c == QChar(0x3005); }

bool is_space(QChar c) { return c == u' ' || c == QChar(0x3000); }

struct Spread {
    QString word; // its kanji, without the spaces
    qsizetype end = 0;
};

// The kanji from start on, spaces between them left out.
Spread spread_word(const QString &text, qsizetype start)
{
    Spread spread{QString(), start};
    for (qsizetype i = start; i < text.size() && is_kanji(text[i]);) {
        spread.word += text[i];
        spread.end = ++i;
        qsizetype next = i;
        while (next < text.size() && is_space(text[next]))
            ++next;
        if (next > i && next < text.size() && is_kanji(text[next]))
            i = next;
    }
    return spread;
}

} // namespace

// False for anything outside the list, kana and Latin letters too, so needs_reading() has to ask
// is_kanji() as well.
bool learnt(QChar kanji) { return first_two_years.contains(kanji); }

bool needs_reading(QChar character) { return is_kanji(character) && character != QChar(0x3005) && !learnt(character); }

QList<Piece> pieces(const QString &text)
{
    QList<Piece> out;
    QString plain;
    for (qsizetype i = 0; i < text.size();) {
        if (!is_kanji(text[i])) {
            plain += text[i++];
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && is_kanji(text[end]))
            ++end;
        QString run = text.mid(i, end - i);
        // Empty for a run the table does not hold. Such a run still becomes a piece of its own,
        // which is what reading_missing() looks for.
        QString reading = readings().value(run);
        // A word spread out with spaces to set a width ("得　点"): one reading over all of it.
        const Spread spread = spread_word(text, i);
        if (spread.end > end && readings().contains(spread.word)) {
            run = text.mid(i, spread.end - i);
            reading = readings().value(spread.word);
            end = spread.end;
        }
        i = end;
        // One kanji not yet learnt keeps the reading over the whole run, as 所 does in 場所. With
        // none the reading is dropped: 自分 is in the table, yet goes out as plain text.
        if (std::none_of(run.begin(), run.end(), needs_reading)) {
            plain += run;
            continue;
        }
        // The plain text gathered so far goes out first, which keeps the pieces in the order of
        // the text.
        if (!plain.isEmpty())
            out.append({plain, QString()});
        plain.clear();
        out.append({run, reading});
    }
    if (!plain.isEmpty())
        out.append({plain, QString()});
    return out;
}

bool reading_missing(const QString &text)
{
    const QList<Piece> cut = pieces(text);
    // Plain pieces have an empty reading too, so the characters must be tested as well.
    return std::any_of(cut.begin(), cut.end(), [](const Piece &piece) {
        return piece.reading.isEmpty() && std::any_of(piece.text.begin(), piece.text.end(), needs_reading);
    });
}

QString with_readings(const QString &text)
{
    QString out;
    for (const Piece &piece : pieces(text))
        out += piece.reading.isEmpty() ? piece.text : piece.text + QStringLiteral("（") + piece.reading + QStringLiteral("）");
    return out;
}

} // namespace furigana
