#include "core/phrases.h"

#include "core/dictionary.h"

#include <QByteArrayView>
#include <QFile>
#include <QStringDecoder>

Phrases::Phrases(const QString &edict_path)
{
    QFile file(edict_path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // Lines whose headword is at most six two-byte characters are gathered as
    // "headword reading common meanings" and decoded at once; the meanings go
    // as a number, a hash of their bytes without the common mark.
    QByteArray gathered;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line(bytes.constData() + start, end - start);
        start = end + 1;
        const qsizetype open = line.indexOf(" [");
        if (open < 2 || open > 2 * longest || open % 2 != 0)
            continue;
        bool two_byte = true;
        for (qsizetype i = 0; i < open; ++i)
            two_byte = two_byte && static_cast<unsigned char>(line[i]) >= 0xA1;
        const qsizetype close = line.indexOf(']', open);
        if (!two_byte || close < 0)
            continue;
        QByteArray meanings = line.sliced(close + 1).toByteArray();
        const bool common = meanings.contains("(P)");
        meanings.replace("(P)/", "");
        gathered.append(line.first(open + 1))
            .append(line.sliced(open + 2, close - open - 2))
            .append(common ? " 1 " : " 0 ")
            .append(QByteArray::number(static_cast<qulonglong>(qHash(meanings))))
            .append('\n');
    }
    QStringDecoder decode("EUC-JP", QStringConverter::Flag::Stateless);
    const QString text = decode(gathered);
    if (decode.hasError())
        return;
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> parts = line.split(u' ');
        if (parts.size() != 4)
            continue;
        const QString headword = parts[0].toString();
        const PhraseReading reading{to_hiragana(parts[1].toString()), parts[2] == u"1",
                                    {static_cast<size_t>(parts[3].toULongLong())}};
        QList<PhraseReading> &known = readings_[headword];
        bool seen = false;
        for (PhraseReading &r : known)
            if (r.kana == reading.kana) {
                r.common = r.common || reading.common;
                r.meanings += reading.meanings;
                seen = true;
            }
        if (!seen) {
            known.append(reading);
            by_kana_[reading.kana].append(headword);
        }
        if (reading.common && !common_by_kana_[reading.kana].contains(headword))
            common_by_kana_[reading.kana].append(headword);
    }
}

QStringList Phrases::other_spellings(const QString &headword, const QString &kana) const
{
    QList<size_t> meanings;
    for (const PhraseReading &r : readings(headword))
        if (r.kana == kana)
            meanings = r.meanings;
    QStringList others;
    if (meanings.isEmpty())
        return others;
    for (const QString &other : by_kana_.value(kana)) {
        if (other == headword)
            continue;
        for (const PhraseReading &r : readings(other))
            if (r.kana == kana && r.meanings == meanings)
                others.append(other);
    }
    return others;
}
