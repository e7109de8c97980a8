#include "core/romaji.h"

#include <QHash>
#include <QStringView>
#include <algorithm>

namespace {

struct Entry {
    const char *latin;
    const char16_t *kana;
};

// The usual romaji of a Japanese keyboard: Hepburn, kunrei, the spellings an
// input method also takes (ca, qa, thi, dhi) and the small kana after x or l.
constexpr Entry table[] = {
    {"a", u"あ"}, {"i", u"い"}, {"u", u"う"}, {"e", u"え"}, {"o", u"お"},
    {"ka", u"か"}, {"ki", u"き"}, {"ku", u"く"}, {"ke", u"け"}, {"ko", u"こ"},
    {"ca", u"か"}, {"ci", u"し"}, {"cu", u"く"}, {"ce", u"せ"}, {"co", u"こ"},
    {"qa", u"くぁ"}, {"qi", u"くぃ"}, {"qu", u"く"}, {"qe", u"くぇ"}, {"qo", u"くぉ"},
    {"kwa", u"くゎ"}, {"gwa", u"ぐゎ"},
    {"kya", u"きゃ"}, {"kyi", u"きぃ"}, {"kyu", u"きゅ"}, {"kye", u"きぇ"}, {"kyo", u"きょ"},
    {"ga", u"が"}, {"gi", u"ぎ"}, {"gu", u"ぐ"}, {"ge", u"げ"}, {"go", u"ご"},
    {"gya", u"ぎゃ"}, {"gyi", u"ぎぃ"}, {"gyu", u"ぎゅ"}, {"gye", u"ぎぇ"}, {"gyo", u"ぎょ"},
    {"sa", u"さ"}, {"si", u"し"}, {"shi", u"し"}, {"su", u"す"}, {"se", u"せ"}, {"so", u"そ"},
    {"sya", u"しゃ"}, {"syi", u"しぃ"}, {"syu", u"しゅ"}, {"sye", u"しぇ"}, {"syo", u"しょ"},
    {"sha", u"しゃ"}, {"shu", u"しゅ"}, {"she", u"しぇ"}, {"sho", u"しょ"},
    {"za", u"ざ"}, {"zi", u"じ"}, {"zu", u"ず"}, {"ze", u"ぜ"}, {"zo", u"ぞ"},
    {"zya", u"じゃ"}, {"zyi", u"じぃ"}, {"zyu", u"じゅ"}, {"zye", u"じぇ"}, {"zyo", u"じょ"},
    {"ja", u"じゃ"}, {"ji", u"じ"}, {"ju", u"じゅ"}, {"je", u"じぇ"}, {"jo", u"じょ"},
    {"jya", u"じゃ"}, {"jyi", u"じぃ"}, {"jyu", u"じゅ"}, {"jye", u"じぇ"}, {"jyo", u"じょ"},
    {"ta", u"た"}, {"ti", u"ち"}, {"chi", u"ち"}, {"tu", u"つ"}, {"tsu", u"つ"}, {"te", u"て"},
    {"to", u"と"},
    {"tsa", u"つぁ"}, {"tsi", u"つぃ"}, {"tse", u"つぇ"}, {"tso", u"つぉ"},
    {"tha", u"てゃ"}, {"thi", u"てぃ"}, {"thu", u"てゅ"}, {"the", u"てぇ"}, {"tho", u"てょ"},
    {"twu", u"とぅ"},
    {"tya", u"ちゃ"}, {"tyi", u"ちぃ"}, {"tyu", u"ちゅ"}, {"tye", u"ちぇ"}, {"tyo", u"ちょ"},
    {"cha", u"ちゃ"}, {"chu", u"ちゅ"}, {"che", u"ちぇ"}, {"cho", u"ちょ"},
    {"cya", u"ちゃ"}, {"cyi", u"ちぃ"}, {"cyu", u"ちゅ"}, {"cye", u"ちぇ"}, {"cyo", u"ちょ"},
    {"da", u"だ"}, {"di", u"ぢ"}, {"du", u"づ"}, {"de", u"で"}, {"do", u"ど"},
    {"dha", u"でゃ"}, {"dhi", u"でぃ"}, {"dhu", u"でゅ"}, {"dhe", u"でぇ"}, {"dho", u"でょ"},
    {"dwu", u"どぅ"},
    {"dya", u"ぢゃ"}, {"dyi", u"ぢぃ"}, {"dyu", u"ぢゅ"}, {"dye", u"ぢぇ"}, {"dyo", u"ぢょ"},
    {"na", u"な"}, {"ni", u"に"}, {"nu", u"ぬ"}, {"ne", u"ね"}, {"no", u"の"},
    {"nya", u"にゃ"}, {"nyi", u"にぃ"}, {"nyu", u"にゅ"}, {"nye", u"にぇ"}, {"nyo", u"にょ"},
    {"nn", u"ん"}, {"n'", u"ん"}, {"xn", u"ん"},
    {"ha", u"は"}, {"hi", u"ひ"}, {"hu", u"ふ"}, {"fu", u"ふ"}, {"he", u"へ"}, {"ho", u"ほ"},
    {"hya", u"ひゃ"}, {"hyi", u"ひぃ"}, {"hyu", u"ひゅ"}, {"hye", u"ひぇ"}, {"hyo", u"ひょ"},
    {"fa", u"ふぁ"}, {"fi", u"ふぃ"}, {"fe", u"ふぇ"}, {"fo", u"ふぉ"},
    {"fya", u"ふゃ"}, {"fyu", u"ふゅ"}, {"fyo", u"ふょ"},
    {"ba", u"ば"}, {"bi", u"び"}, {"bu", u"ぶ"}, {"be", u"べ"}, {"bo", u"ぼ"},
    {"bya", u"びゃ"}, {"byi", u"びぃ"}, {"byu", u"びゅ"}, {"bye", u"びぇ"}, {"byo", u"びょ"},
    {"pa", u"ぱ"}, {"pi", u"ぴ"}, {"pu", u"ぷ"}, {"pe", u"ぺ"}, {"po", u"ぽ"},
    {"pya", u"ぴゃ"}, {"pyi", u"ぴぃ"}, {"pyu", u"ぴゅ"}, {"pye", u"ぴぇ"}, {"pyo", u"ぴょ"},
    {"ma", u"ま"}, {"mi", u"み"}, {"mu", u"む"}, {"me", u"め"}, {"mo", u"も"},
    {"mya", u"みゃ"}, {"myi", u"みぃ"}, {"myu", u"みゅ"}, {"mye", u"みぇ"}, {"myo", u"みょ"},
    {"ya", u"や"}, {"yu", u"ゆ"}, {"ye", u"いぇ"}, {"yo", u"よ"},
    {"ra", u"ら"}, {"ri", u"り"}, {"ru", u"る"}, {"re", u"れ"}, {"ro", u"ろ"},
    {"rya", u"りゃ"}, {"ryi", u"りぃ"}, {"ryu", u"りゅ"}, {"rye", u"りぇ"}, {"ryo", u"りょ"},
    {"wa", u"わ"}, {"wi", u"うぃ"}, {"we", u"うぇ"}, {"wo", u"を"},
    {"va", u"ゔぁ"}, {"vi", u"ゔぃ"}, {"vu", u"ゔ"}, {"ve", u"ゔぇ"}, {"vo", u"ゔぉ"},
    {"xa", u"ぁ"}, {"xi", u"ぃ"}, {"xu", u"ぅ"}, {"xe", u"ぇ"}, {"xo", u"ぉ"},
    {"la", u"ぁ"}, {"li", u"ぃ"}, {"lu", u"ぅ"}, {"le", u"ぇ"}, {"lo", u"ぉ"},
    {"xya", u"ゃ"}, {"xyu", u"ゅ"}, {"xyo", u"ょ"}, {"lya", u"ゃ"}, {"lyu", u"ゅ"}, {"lyo", u"ょ"},
    {"xtu", u"っ"}, {"xtsu", u"っ"}, {"ltu", u"っ"}, {"ltsu", u"っ"}, {"xwa", u"ゎ"}, {"lwa", u"ゎ"},
};

const QHash<QString, QString> &kana_of()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> m;
        for (const Entry &e : table)
            m.insert(QString::fromLatin1(e.latin), QString::fromUtf16(e.kana));
        return m;
    }();
    return map;
}

bool is_vowel_or_y(QChar c) { return QStringView(u"aiueoy").contains(c); }

// Whether some spelling of the table begins with these letters and is longer.
// "nn" waits too: before a vowel or y it is ん and the n of な, にゃ (kanna,
// konnichiha, as pupils learn it); before anything else it is ん.
bool may_grow(QStringView letters)
{
    if (letters == u"nn")
        return true;
    for (const Entry &e : table) {
        const QLatin1StringView latin(e.latin);
        if (latin.size() > letters.size() && latin.startsWith(letters))
            return true;
    }
    return false;
}

// A doubled consonant is a small っ: kka, ssha, tcha.
bool doubles(QChar first, QChar second)
{
    static const QString consonants = QStringLiteral("bcdfghjkmpqrstvwyz");
    return consonants.contains(first) && (second == first || (first == u't' && second == u'c'));
}

} // namespace

namespace romaji {

bool takes(QChar key)
{
    return (key >= u'a' && key <= u'z') || (key >= u'A' && key <= u'Z') || key == u'\'';
}

Typed type_key(const QString &waiting, QChar key)
{
    const QString letters = waiting + key.toLower();
    Typed out;
    qsizetype i = 0;
    while (i < letters.size()) {
        const QStringView rest = QStringView(letters).mid(i);
        if (may_grow(rest)) {
            out.waiting = rest.toString();
            break;
        }
        if (rest.size() >= 3 && rest.startsWith(u"nn") && is_vowel_or_y(rest[2])) {
            out.kana += u'ん';
            ++i;
            continue;
        }
        qsizetype matched = 0;
        for (qsizetype length = std::min<qsizetype>(rest.size(), 4); length > 0 && !matched; --length)
            if (kana_of().contains(rest.left(length).toString()))
                matched = length;
        if (matched) {
            out.kana += kana_of().value(rest.left(matched).toString());
            i += matched;
        } else if (rest.size() >= 2 && rest[0] == u'n') {
            out.kana += u'ん'; // n before a consonant
            ++i;
        } else if (rest.size() >= 2 && doubles(rest[0], rest[1])) {
            out.kana += u'っ';
            ++i;
        } else {
            // A letter that can make no kana here (the k of "kt", a lone
            // apostrophe) goes: no Latin letter ever settles in an answer.
            ++i;
        }
    }
    return out;
}

QString finish(const QString &waiting)
{
    return waiting == u"n" || waiting == u"nn" ? QStringLiteral("ん") : QString();
}

} // namespace romaji
