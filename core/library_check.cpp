#include "core/library_check.h"

#include "core/cp932.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <utility>

namespace {

const QStringList waivable_rules{QStringLiteral("reading"), QStringLiteral("repeat")};
constexpr int most_characters = 10;

bool is_hiragana(QChar c)
{
    return c >= QChar(0x3041) && c <= QChar(0x3096);
}
bool is_katakana(QChar c)
{
    return c >= QChar(0x30A1) && c <= QChar(0x30FA);
}

// What a pupil can read around the marked part: kana, punctuation and the
// kanji of the first two grades. Every one is full width, as the reading
// drill's highlight counts on.
bool is_readable(QChar c, const Dictionary &dictionary)
{
    if (is_hiragana(c) || is_katakana(c) || QStringLiteral("ー、。！？「」・　").contains(c))
        return true;
    const int grade = dictionary.grade(c);
    return grade == 1 || grade == 2;
}

// The rule a note waives ("reading: why" -> "reading"), or empty for a comment.
QString named_rule(const QString &note)
{
    static const QRegularExpression tag(QStringLiteral("^([A-Za-z]+):"));
    const QRegularExpressionMatch match = tag.match(note);
    return match.hasMatch() ? match.captured(1) : QString();
}

struct Fault {
    QString rule; // empty: no note can waive it
    QString what;
};

class ProblemCheck {
public:
    ProblemCheck(const Dictionary &dictionary, const QString &question, const QString &answer, int ichi,
                 int mojisu)
        : dictionary_(dictionary), question_(question), answer_(answer), ichi_(ichi), mojisu_(mojisu)
    {
    }

    QList<Fault> faults()
    {
        check_question();
        check_answer();
        if (check_fit()) {
            check_marked_part();
            check_rest();
        }
        return std::move(faults_);
    }

private:
    void fault(const QString &what, const QString &rule = {}) { faults_.append({rule, what}); }

    void check_question()
    {
        if (question_.isEmpty())
            fault(QStringLiteral("the question is empty"));
        if (question_.size() > most_characters)
            fault(QStringLiteral("the question has %1 characters, more than %2")
                      .arg(question_.size())
                      .arg(most_characters));
        if (!cp932::can_store(question_) || question_.contains(u'"'))
            fault(QStringLiteral("the question cannot be stored in a problem-set file"));
    }

    void check_answer()
    {
        if (answer_.isEmpty() || answer_.size() > 2)
            fault(QStringLiteral("the answer %1 is not one or two kanji").arg(answer_));
        for (const QChar c : answer_) {
            const int grade = dictionary_.grade(c);
            if (grade >= 4 && grade <= 6)
                fault(QStringLiteral("%1 is a kanji of grade %2").arg(c).arg(grade));
            else if (grade < 1 || grade > 3)
                fault(QStringLiteral("%1 is not a kanji of grades 1 to 3").arg(c));
        }
    }

    // The marked part must lie inside the question, or the reading drill
    // cannot prepare the problem.
    bool check_fit()
    {
        const int end = ichi_ + mojisu_ - 1;
        if (ichi_ < 1 || mojisu_ < 1 || end > question_.size()) {
            fault(QStringLiteral("the marked part (position %1, length %2) does not lie inside the %3 "
                                 "characters of the question")
                      .arg(ichi_)
                      .arg(mojisu_)
                      .arg(question_.size()));
            return false;
        }
        return true;
    }

    void check_marked_part()
    {
        const QString marked = question_.mid(ichi_ - 1, mojisu_);
        if (!std::all_of(marked.cbegin(), marked.cend(), is_hiragana)) {
            fault(QStringLiteral("the marked part %1 is not all hiragana").arg(marked));
            return;
        }
        if (!dictionary_.is_reading(answer_, marked))
            fault(QStringLiteral("%1 is not a reading of %2 (the dictionary knows %3)")
                      .arg(marked, answer_, dictionary_.readings(answer_).join(u'、')),
                  QStringLiteral("reading"));
    }

    void check_rest()
    {
        for (qsizetype i = 0; i < question_.size(); ++i) {
            const bool marked = i >= ichi_ - 1 && i < ichi_ - 1 + mojisu_;
            if (!marked && !is_readable(question_[i], dictionary_))
                fault(QStringLiteral("%1 is not kana, full-width punctuation or a kanji of grades 1 and 2")
                          .arg(question_[i]));
        }
    }

    const Dictionary &dictionary_;
    const QString &question_;
    const QString &answer_;
    int ichi_;
    int mojisu_;
    QList<Fault> faults_;
};

QString problem_name(const LibrarySet &set, int k)
{
    return QStringLiteral("%1, problem %2 (%3)").arg(set.name).arg(k + 1).arg(set.problems.mondai_bun[k]);
}

// Faults less those the note waives; a note that waives nothing is a fault itself.
QStringList after_note(const QList<Fault> &faults, const QString &note)
{
    const QString rule = named_rule(note);
    QStringList kept;
    bool waived = false;
    for (const Fault &f : faults) {
        if (!rule.isEmpty() && f.rule == rule)
            waived = true;
        else
            kept.append(f.what);
    }
    if (!rule.isEmpty() && !waivable_rules.contains(rule))
        kept.append(QStringLiteral("the note names %1, which is no rule a note can waive").arg(rule));
    else if (!rule.isEmpty() && !waived)
        kept.append(QStringLiteral("the note waives %1, but the problem keeps that rule").arg(rule));
    return kept;
}

} // namespace

QStringList check_library_sets(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    if (!dictionary.has_kanji() || !dictionary.has_words())
        return {QStringLiteral("kanjidic and edict are needed to check the problem sets")};
    QStringList messages;
    QHash<QString, QString> first_asked; // question -> where it stands first
    for (const LibrarySet &set : sets) {
        static const QRegularExpression unusable(QStringLiteral(R"([\\/:*?"<>|])"));
        if (set.name.isEmpty() || set.name.contains(unusable) || !cp932::can_store(set.name))
            messages.append(
                QStringLiteral("%1: the name cannot be a file name on every system").arg(set.name));
        if (set.count != 10)
            messages.append(QStringLiteral("%1: %2 problems, not ten").arg(set.name).arg(set.count));
        for (int k = 0; k < set.count; ++k) {
            const ProblemSet &p = set.problems;
            QList<Fault> faults =
                ProblemCheck(dictionary, p.mondai_bun[k], p.kotae[k], p.ichi[k], p.mojisu[k]).faults();
            const QString name = problem_name(set, k);
            if (first_asked.contains(p.mondai_bun[k]))
                faults.append({QStringLiteral("repeat"),
                               QStringLiteral("the question repeats %1").arg(first_asked[p.mondai_bun[k]])});
            else
                first_asked.insert(p.mondai_bun[k], name);
            for (int j = 0; j < k; ++j)
                if (p.kotae[j] == p.kotae[k])
                    faults.append(
                        {QStringLiteral("repeat"),
                         QStringLiteral("the answer %1 repeats problem %2").arg(p.kotae[k]).arg(j + 1)});
            for (const QString &what : after_note(faults, set.notes[k]))
                messages.append(name + QStringLiteral(": ") + what);
        }
    }
    return messages;
}

QStringList check_library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    QString unused = dictionary.kanji_of_grade(3);
    if (unused.isEmpty())
        return {QStringLiteral("kanjidic is needed to know the kanji of grade 3")};
    for (const LibrarySet &set : sets)
        for (int k = 0; k < set.count; ++k)
            for (const QChar c : set.problems.kotae[k])
                unused.remove(c);
    if (unused.isEmpty())
        return {};
    return {QStringLiteral("%1 kanji of grade 3 are no answer: %2").arg(unused.size()).arg(unused)};
}
