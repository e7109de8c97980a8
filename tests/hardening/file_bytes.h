#pragma once
// The bytes of data files as teachers' machines hold them, good and bad, for
// the hardening tests.

#include <QByteArray>
#include <QRandomGenerator>

// The count line, then `problems` problem lines; problem k reads "もんだいk","字",k+1,1.
inline QByteArray problem_set_bytes(const QByteArray &count_line, int problems,
                                    const QByteArray &line_end = "\r\n")
{
    QByteArray bytes = count_line + line_end;
    for (int k = 0; k < problems; ++k)
        bytes += "\"\x82\xe0\x82\xf1\x82\xbe\x82\xa2" + QByteArray::number(k) + "\",\"\x8e\x9a\"," +
                 QByteArray::number(k + 1) + ",1" + line_end;
    return bytes;
}

// A results file: the count line, then `records` records of five quoted lines.
inline QByteArray results_bytes(const QByteArray &count_line, int records,
                                const QByteArray &line_end = "\r\n")
{
    QByteArray bytes = count_line + line_end;
    for (int r = 0; r < records; ++r)
        for (const QByteArray &cell :
             {QByteArray("\x82\xbd\x82\xeb\x82\xa4"), QByteArray("2024/04/08 9:30"), QByteArray("3"),
              QByteArray("\x82\xe6\x82\xde,\x90\xec"), QByteArray::number(r)})
            bytes += '"' + cell + '"' + line_end;
    return bytes;
}

// A learner list: the plain count line, then `names` names (n0, n1, ...).
inline QByteArray learner_bytes(const QByteArray &count_line, int names, const QByteArray &line_end = "\r\n")
{
    QByteArray bytes = count_line + line_end;
    for (int k = 0; k < names; ++k)
        bytes += "n" + QByteArray::number(k) + line_end;
    return bytes;
}

inline QByteArray mixed_line_ends(QByteArray bytes)
{
    bytes.replace(bytes.indexOf("\r\n", 3), 2, "\n");
    return bytes.replace(bytes.lastIndexOf("\r\n", -4), 2, "\r");
}

inline QByteArray junk_bytes(int size)
{
    QByteArray junk;
    QRandomGenerator random(7);
    while (junk.size() < size)
        junk += static_cast<char>(random.bounded(256));
    return junk;
}
