#include "core/dictionary.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>
#include <algorithm>
#include <memory>

namespace {

QByteArray read_all(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool is_katakana(QChar c)
{
    return c >= QChar(0x30A1) && c <= QChar(0x30F6);
}
bool is_hiragana(QChar c)
{
    return c >= QChar(0x3041) && c <= QChar(0x3096);
}
bool is_ideograph(QChar c)
{
    return c >= QChar(0x4E00) && c <= QChar(0x9FFF);
}

// A reading token of kanjidic: kana with "." before the okurigana and "-" for
// a prefix or suffix.
bool is_reading_token(QStringView token)
{
    for (const QChar c : token)
        if (!is_katakana(c) && !is_hiragana(c) && c != u'ー' && c != u'.' && c != u'-')
            return false;
    return !token.isEmpty();
}

void add_once(QStringList &list, const QString &text)
{
    if (!text.isEmpty() && !list.contains(text))
        list.append(text);
}

// Rendaku: the first kana of a word's second part is voiced (か to が, は to
// ば or ぱ).
QStringList voiced_starts(const QString &reading)
{
    static const QString plain = QStringLiteral("かきくけこさしすせそたちつてとはひふへほ");
    static const QString voiced = QStringLiteral("がぎぐげござじずぜぞだぢづでどばびぶべぼ");
    static const QString half = QStringLiteral("ぱぴぷぺぽ");
    QStringList starts;
    const qsizetype at = plain.indexOf(reading.front());
    if (at < 0)
        return starts;
    starts.append(voiced[at] + reading.mid(1));
    if (at >= 15)
        starts.append(half[at - 15] + reading.mid(1));
    return starts;
}

// Sokuon: a final つ, ち, く or き becomes っ before the next sound (がく in がっこう).
QString clipped_end(const QString &reading)
{
    if (reading.size() < 2 || !QStringLiteral("つちくき").contains(reading.back()))
        return {};
    return reading.chopped(1) + u'っ';
}

} // namespace

QString to_hiragana(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (is_katakana(c))
            c = QChar(c.unicode() - 0x60);
    return result;
}

Dictionary::Dictionary(const QString &folder) : folder_(folder)
{
    load_kanjidic(folder + QStringLiteral("/kanjidic"));
    load_edict(folder + QStringLiteral("/edict"));
}

void Dictionary::load_kanjidic(const QString &path)
{
    QStringDecoder decode("EUC-JP", QStringConverter::Flag::Stateless);
    const QString text = decode(read_all(path));
    if (decode.hasError())
        return;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (line.isEmpty() || line.front() == u'#')
            continue;
        const QList<QStringView> tokens = line.split(u' ', Qt::SkipEmptyParts);
        if (tokens.size() < 2 || tokens[0].size() != 1)
            continue;
        Kanji entry;
        for (qsizetype i = 2; i < tokens.size(); ++i) {
            const QStringView token = tokens[i];
            if (token == u"T1" || token == u"T2" || token.startsWith(u'{'))
                break; // name readings and meanings follow
            if (token.size() >= 2 && token[0] == u'G' && token[1].isDigit()) {
                entry.grade = token.mid(1).toInt();
            } else if (is_reading_token(token)) {
                const bool on = is_katakana(token.front());
                const QString reading = to_hiragana(token.toString().remove(u'-'));
                const qsizetype dot = reading.indexOf(u'.');
                const Reading split = dot < 0 ? Reading{reading, QString(), on}
                                              : Reading{reading.left(dot), reading.mid(dot + 1), on};
                if (!split.stem.isEmpty() && !entry.readings.contains(split))
                    entry.readings.append(split);
            }
        }
        kanji_.insert(tokens[0][0], entry);
        kanji_order_.append(tokens[0][0]);
    }
}

void Dictionary::load_edict(const QString &path)
{
    const QByteArray bytes = read_all(path);
    // Only words of two kanji are kept: a headword of four bytes, each of them
    // part of a two-byte character. Their headwords and readings are gathered
    // as "word reading" lines and decoded at once, which is far quicker than
    // decoding line by line.
    QByteArray gathered;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        if (line.size() < 8 || line[4] != ' ' || line[5] != '[')
            continue;
        bool two_byte = true;
        for (int i = 0; i < 4; ++i)
            two_byte = two_byte && static_cast<unsigned char>(line[i]) >= 0xA1;
        const qsizetype close = line.indexOf(']');
        if (!two_byte || close < 0)
            continue;
        gathered.append(line.first(5)).append(line.sliced(6, close - 6)).append('\n');
    }
    QStringDecoder decode("EUC-JP", QStringConverter::Flag::Stateless);
    const QString text = decode(gathered);
    if (decode.hasError())
        return;
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.size() < 4 || line[2] != u' ' || !is_ideograph(line[0]) || !is_ideograph(line[1]))
            continue;
        add_once(words_[line.first(2).toString()], to_hiragana(line.sliced(3).toString()));
    }
}

int Dictionary::grade(QChar kanji) const
{
    return kanji_.value(kanji).grade;
}

QString Dictionary::kanji_of_grade(int grade) const
{
    QString result;
    for (const QChar c : kanji_order_)
        if (kanji_.value(c).grade == grade)
            result.append(c);
    return result;
}

QList<Dictionary::Reading> Dictionary::all_readings(const QString &answer) const
{
    if (answer.size() == 1)
        return kanji_.value(answer[0]).readings;
    QList<Reading> readings;
    if (answer.size() == 2)
        for (const QString &word : words_.value(answer))
            readings.append({word, QString(), false});
    return readings;
}

QStringList Dictionary::readings(const QString &answer) const
{
    QStringList stems;
    for (const Reading &reading : all_readings(answer))
        add_once(stems, reading.stem);
    return stems;
}

QList<Spelling> Dictionary::spellings(const QString &answer) const
{
    const QList<Reading> readings = all_readings(answer);
    QList<Spelling> result;
    for (int i = 0; i < readings.size(); ++i)
        result.append({readings[i].stem, readings[i].okurigana, i, false, readings[i].on});
    for (int i = 0; i < readings.size(); ++i) {
        const QString &stem = readings[i].stem;
        // A clipped end is followed by the next sound, never by okurigana.
        if (const QString clipped = clipped_end(stem); !clipped.isEmpty())
            result.append({clipped, QString(), i, true, readings[i].on});
        for (const QString &voiced : voiced_starts(stem)) {
            result.append({voiced, readings[i].okurigana, i, true, readings[i].on});
            if (const QString clipped = clipped_end(voiced); !clipped.isEmpty())
                result.append({clipped, QString(), i, true, readings[i].on});
        }
    }
    return result;
}

bool Dictionary::is_reading(const QString &answer, const QString &kana) const
{
    const QList<Spelling> all = spellings(answer);
    return std::any_of(all.cbegin(), all.cend(), [&](const Spelling &s) { return s.kana == kana; });
}

const Phrases &Dictionary::phrases() const
{
    if (!phrases_)
        phrases_ = std::make_unique<Phrases>(folder_ + QStringLiteral("/edict"));
    return *phrases_;
}

namespace {
QString &installed_folder()
{
    static QString folder = QStringLiteral("/usr/share/edict");
    return folder;
}
std::unique_ptr<Dictionary> &installed_dictionary()
{
    static std::unique_ptr<Dictionary> dictionary;
    return dictionary;
}
} // namespace

const Dictionary &Dictionary::installed()
{
    auto &dictionary = installed_dictionary();
    if (!dictionary)
        dictionary = std::make_unique<Dictionary>(installed_folder());
    return *dictionary;
}

void Dictionary::use_folder(const QString &folder)
{
    if (folder == installed_folder())
        return;
    installed_folder() = folder;
    installed_dictionary().reset();
}
