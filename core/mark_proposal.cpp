#include "core/mark_proposal.h"

#include <algorithm>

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

// How far the sentence at this place bears the reading out.
struct Bearing {
    // In half kana: the kana of the spelling and the okurigana that follows it
    // count two each, a last okurigana kana changed by conjugation one
    // (はしる for はし.る gives 6, おい for お.う 3, so the noun つぎ beats the
    // verb つ.ぐ in つぎの日).
    int evidence = 0;
    // The characters of the answer's word there: the spelling and its okurigana.
    qsizetype reach = 0;
};

Bearing bearing(const QString &sentence, qsizetype at, const Spelling &spelling)
{
    Bearing result{2 * static_cast<int>(spelling.kana.size()), spelling.kana.size()};
    const QString &okurigana = spelling.okurigana;
    for (qsizetype i = 0; i < okurigana.size(); ++i) {
        const qsizetype next = at + spelling.kana.size() + i;
        if (next >= sentence.size())
            break;
        if (sentence[next] == okurigana[i]) {
            result.evidence += 2;
            ++result.reach;
            continue;
        }
        if (i == okurigana.size() - 1 && conjugates(sentence[next], okurigana[i])) {
            result.evidence += 1;
            ++result.reach;
        }
        break;
    }
    return result;
}

bool has_kanji(const QString &word)
{
    return std::any_of(word.cbegin(), word.cend(),
                       [](QChar c) { return c >= QChar(0x4E00) && c <= QChar(0x9FFF); });
}

// Whether this stretch of the question, as written, is a common word of its
// own (行く, 出して).
bool written_word(const Phrases &phrases, const QString &written)
{
    if (!has_kanji(written))
        return false;
    const QList<PhraseReading> readings = phrases.readings(written);
    return std::any_of(readings.cbegin(), readings.cend(), [](const PhraseReading &r) { return r.common; });
}

// Whether the kana here belong to another word more than to the answer's: the
// longest common word around them that takes in the whole of the spelling,
// runs over an edge of the answer's word and is written without the answer's
// kanji, is longer than the answer's word and any common word with its kanji
// there. にもつ (荷物) takes the も of もつ from 持, 行く the く from 宮.
bool inside_another_word(const QString &question, const QString &sentence, qsizetype at, qsizetype spelled,
                         qsizetype reach, const QString &answer, const Phrases &phrases)
{
    const qsizetype end = at + reach;
    qsizetype own = reach;
    qsizetype other = 0;
    const auto with_answer = [&](const QString &word) {
        return std::any_of(answer.cbegin(), answer.cend(), [&](QChar c) { return word.contains(c); });
    };
    for (qsizetype from = std::max<qsizetype>(0, at - Phrases::longest + 1); from <= at; ++from) {
        const qsizetype last = std::min(sentence.size(), from + Phrases::longest);
        for (qsizetype to = at + spelled; to <= last; ++to) {
            const qsizetype length = to - from;
            const bool across = from < at || to > end;
            if (across && written_word(phrases, question.mid(from, length)))
                other = std::max(other, length);
            for (const QString &word : phrases.common_words_read(sentence.mid(from, length))) {
                if (with_answer(word))
                    own = std::max(own, length);
                else if (across && has_kanji(word))
                    other = std::max(other, length);
            }
        }
    }
    return other > own;
}

} // namespace

MarkProposal propose(const QString &question, const QString &answer, const Dictionary &dictionary)
{
    const QString sentence = to_hiragana(question);
    struct Candidate {
        Mark mark;
        bool inside_another;
        int evidence;
        bool changed;
        int reading;
    };
    // Places equally good: nothing but their order tells them apart.
    const auto equally_good = [](const Candidate &a, const Candidate &b) {
        return a.inside_another == b.inside_another && a.evidence == b.evidence && a.changed == b.changed
               && a.reading == b.reading;
    };
    // A place of its own word first; most evidence; a plain reading before a
    // changed one; the dictionary's order (it lists the usual okurigana
    // first); then the first place.
    const auto better = [&](const Candidate &a, const Candidate &b) {
        if (a.inside_another != b.inside_another)
            return !a.inside_another;
        if (a.evidence != b.evidence)
            return a.evidence > b.evidence;
        if (a.changed != b.changed)
            return !a.changed;
        if (a.reading != b.reading)
            return a.reading < b.reading;
        return a.mark.ichi < b.mark.ichi;
    };
    QList<Candidate> found;
    for (const Spelling &spelling : dictionary.spellings(answer)) {
        for (qsizetype at = sentence.indexOf(spelling.kana); at >= 0;
             at = sentence.indexOf(spelling.kana, at + 1)) {
            const Bearing borne = bearing(sentence, at, spelling);
            found.append({{static_cast<int>(at) + 1, static_cast<int>(spelling.kana.size())},
                          false,
                          borne.evidence,
                          spelling.changed,
                          spelling.reading});
            found.back().inside_another = inside_another_word(question, sentence, at, spelling.kana.size(), borne.reach,
                                                              answer, dictionary.phrases());
        }
    }
    if (found.isEmpty())
        return {};
    const Candidate best = *std::min_element(found.cbegin(), found.cend(), better);
    const bool elsewhere = std::any_of(found.cbegin(), found.cend(), [&](const Candidate &c) {
        return c.mark.ichi != best.mark.ichi && equally_good(c, best);
    });
    return {best.mark, elsewhere};
}

std::optional<Mark> propose_mark(const QString &question, const QString &answer, const Dictionary &dictionary)
{
    return propose(question, answer, dictionary).mark;
}
