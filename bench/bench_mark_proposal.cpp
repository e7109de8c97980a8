// How often the editor's mark proposal picks the right place: on the shipped
// library (its marks were set by hand), on sentences looked at while the
// proposal was shaped, and on sentences held out from that. The time of one
// proposal is bench_dictionary's.
//
//   bench_mark_proposal

#include "core/library_table.h"
#include "core/mark_proposal.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QStringList>
#include <cstdio>

namespace {

struct Tally {
    int problems = 0;
    int right = 0;     // the mark, and the note when it is due
    int noted = 0;     // proposals that said another place fits as well
    QStringList wrong;
};

void judge(Tally &tally, const QString &question, const QString &answer, Mark want, bool elsewhere)
{
    const MarkProposal got = propose(question, answer);
    ++tally.problems;
    tally.noted += got.elsewhere;
    if (got.mark == want && got.elsewhere == elsewhere) {
        ++tally.right;
        return;
    }
    tally.wrong << QStringLiteral("%1 %2: %3,%4%5").arg(question, answer)
                       .arg(got.mark ? got.mark->ichi : 0).arg(got.mark ? got.mark->mojisu : 0)
                       .arg(got.elsewhere ? QStringLiteral(" (note)") : QString());
}

void report(const char *name, const Tally &tally)
{
    std::printf("%-9s %3d of %3d right, %d with the note\n", name, tally.right, tally.problems, tally.noted);
    for (const QString &line : tally.wrong)
        std::printf("          wrong: %s\n", qPrintable(line));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString source = QStringLiteral(FUDEMARU_SOURCE_DIR);
    Tally shipped;
    for (const LibrarySet &set : read_library_table_file(source + QStringLiteral("/assets/problems/library.tsv")).sets)
        for (int k = 0; k < set.count; ++k)
            judge(shipped, set.problems.mondai_bun[k], set.problems.kotae[k],
                  {set.problems.ichi[k], set.problems.mojisu[k]}, false);

    QMap<QString, Tally> sentences;
    QFile file(source + QStringLiteral("/bench/mark_proposal_sentences.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        if (line.startsWith(u'#') || fields.size() < 5)
            continue;
        judge(sentences[fields[0]], fields[1], fields[2], {fields[3].toInt(), fields[4].toInt()},
              fields.size() > 5 && fields[5] == QStringLiteral("elsewhere"));
    }
    report("shipped", shipped);
    report("tuned", sentences.value(QStringLiteral("tuned")));
    report("held-out", sentences.value(QStringLiteral("held-out")));
    return 0;
}
