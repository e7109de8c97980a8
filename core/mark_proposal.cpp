#include "core/mark_proposal.h"

namespace {

// Whether a verb's last kana, as the dictionary gives it, may stand as this
// kana in a sentence: the same row of the kana table (う as い in おいかける),
// or the sound a te-form makes of it (っ for う, つ, る; ん for む, ぬ, ぶ; い for く, ぐ).
bool conjugates(QChar written, QChar dictionary_form)
{
    static const QStringList rows{
        QStringLiteral("あいうえおわ"), QStringLiteral("かきくけこ"), QStringLiteral("がぎぐげご"),
        QStringLiteral("さしすせそ"),   QStringLiteral("たちつてと"), QStringLiteral("なにぬねの"),
        QStringLiteral("ばびぶべぼ"),   QStringLiteral("まみむめも"), QStringLiteral("らりるれろ")};
    for (const QString &row : rows)
        if (row.contains(written) && row.contains(dictionary_form))
            return true;
    return (written == u'っ' && QStringLiteral("うつる").contains(dictionary_form)) ||
           (written == u'ん' && QStringLiteral("むぬぶ").contains(dictionary_form)) ||
           (written == u'い' && QStringLiteral("くぐ").contains(dictionary_form));
}

// How far the sentence at this place bears the reading out, in half kana:
// the kana of the spelling and the okurigana that follows it count two each,
// a last okurigana kana changed by conjugation one (はしる for はし.る gives
// 6, おい for お.う 3, so the noun つぎ beats the verb つ.ぐ in つぎの日).
int evidence(const QString &sentence, qsizetype at, const Spelling &spelling)
{
    int score = 2 * static_cast<int>(spelling.kana.size());
    const QString &okurigana = spelling.okurigana;
    for (qsizetype i = 0; i < okurigana.size(); ++i) {
        const qsizetype next = at + spelling.kana.size() + i;
        if (next >= sentence.size())
            break;
        if (sentence[next] == okurigana[i]) {
            score += 2;
            continue;
        }
        if (i == okurigana.size() - 1 && conjugates(sentence[next], okurigana[i]))
            score += 1;
        break;
    }
    return score;
}

} // namespace

std::optional<Mark> propose_mark(const QString &question, const QString &answer, const Dictionary &dictionary)
{
    const QString sentence = to_hiragana(question);
    struct Candidate {
        Mark mark;
        int evidence;
        bool changed;
        int reading;
    };
    // Most evidence first; then a plain reading before a changed one, the
    // dictionary's order (it lists the usual okurigana first), the first place.
    const auto better = [](const Candidate &a, const Candidate &b) {
        if (a.evidence != b.evidence)
            return a.evidence > b.evidence;
        if (a.changed != b.changed)
            return !a.changed;
        if (a.reading != b.reading)
            return a.reading < b.reading;
        return a.mark.ichi < b.mark.ichi;
    };
    std::optional<Candidate> best;
    for (const Spelling &spelling : dictionary.spellings(answer)) {
        for (qsizetype at = sentence.indexOf(spelling.kana); at >= 0;
             at = sentence.indexOf(spelling.kana, at + 1)) {
            const Candidate found{{static_cast<int>(at) + 1, static_cast<int>(spelling.kana.size())},
                                  evidence(sentence, at, spelling),
                                  spelling.changed,
                                  spelling.reading};
            if (!best || better(found, *best))
                best = found;
        }
    }
    if (!best)
        return std::nullopt;
    return best->mark;
}
