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
    // "headword reading common" and decoded at once.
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
        gathered.append(line.first(open + 1))
            .append(line.sliced(open + 2, close - open - 2))
            .append(line.indexOf("(P)") >= 0 ? " 1\n" : " 0\n");
    }
    QStringDecoder decode("EUC-JP", QStringConverter::Flag::Stateless);
    const QString text = decode(gathered);
    if (decode.hasError())
        return;
    for (const QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> parts = line.split(u' ');
        if (parts.size() != 3)
            continue;
        const QString headword = parts[0].toString();
        const PhraseReading reading{to_hiragana(parts[1].toString()), parts[2] == u"1"};
        QList<PhraseReading> &known = readings_[headword];
        bool seen = false;
        for (PhraseReading &r : known)
            if (r.kana == reading.kana) {
                r.common = r.common || reading.common;
                seen = true;
            }
        if (!seen)
            known.append(reading);
        if (reading.common && !common_by_kana_[reading.kana].contains(headword))
            common_by_kana_[reading.kana].append(headword);
    }
}
