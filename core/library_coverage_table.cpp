#include "core/library_coverage_table.h"

QString coverage_table(const QList<KanjiCoverage> &coverage)
{
    int both = 0;
    for (const KanjiCoverage &kanji : coverage)
        both += !kanji.on.isEmpty() && !kanji.kun.isEmpty();
    QString text = QStringLiteral("%1 kanji, %2 of them practised in an on and a kun reading.\n\n"
                                  "| kanji | problems | words | on | kun | word |\n|---|---|---|---|---|---|\n")
                       .arg(coverage.size())
                       .arg(both);
    for (const KanjiCoverage &kanji : coverage)
        text += QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |\n")
                    .arg(kanji.kanji)
                    .arg(kanji.problems)
                    .arg(kanji.words.size())
                    .arg(kanji.on.join(u'、'), kanji.kun.join(u'、'), kanji.word.join(u'、'));
    return text;
}
