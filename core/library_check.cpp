#include "core/library_check.h"

#include "core/cp932.h"
#include "core/library_check_readings.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QStringList waivable_faults{QStringLiteral("reading"), QStringLiteral("repeat"),
                                  QStringLiteral("tworeadings"), QStringLiteral("spelling")};
const QStringList warning_rules{QStringLiteral("homophone"), QStringLiteral("ending"), QStringLiteral("bare")};
// Waived where the whole library is counted (check_library_depth).
const QString words_rule = QStringLiteral("words");
constexpr int most_characters = 10;
constexpr int giveaway_distance = 3; // characters between the gap and a copy of its answer
// How often a drill book practises each kanji of grade 3.
constexpr int fewest_problems = 3;
constexpr int most_problems = 6;
constexpr int fewest_words = 2;
constexpr int fewest_both_readings = 120; // kanji practised in an on and a kun reading

bool is_hiragana(QChar c)
{
    return c >= QChar(0x3041) && c <= QChar(0x3096);
}
bool is_katakana(QChar c)
{
    return c >= QChar(0x30A1) && c <= QChar(0x30FA);
}
bool is_kana(QChar c)
{
    return is_hiragana(c) || is_katakana(c) || c == u'ー';
}

// What a pupil can read around the marked part: kana, punctuation, the kanji
// of the first two grades and those of grade 3 that earlier sets brought.
// Every one is full width, as the reading drill's highlight counts on.
bool is_readable(QChar c, const Dictionary &dictionary, const QSet<QChar> &learned)
{
    if (is_kana(c) || QStringLiteral("、。！？「」・　").contains(c))
        return true;
    const int grade = dictionary.grade(c);
    return grade == 1 || grade == 2 || learned.contains(c);
}

struct Fault {
    QString rule; // empty: no note can waive it
    QString what;
    bool warning = false;
};

// A word of edict found around a slot of a text, and what the slot reads as in it.
struct WordAround {
    QString headword;
    QString reading;
    QString slot_kana;
    qsizetype start = 0; // where the word begins and ends in the text
    qsizetype end = 0;
    bool common = false;
};

// Reads a window of a text against one of edict's readings of it: kana stand
// for themselves, every other kanji for one of its spellings, the slot for one
// of slot_kana. Gathers what the slot read as when the whole reading is used.
class WindowReader {
public:
    WindowReader(const Dictionary &dictionary, QStringView window, qsizetype slot_start, qsizetype slot_end,
                 const QStringList &slot_kana, const QString &reading)
        : dictionary_(dictionary), window_(window), slot_start_(slot_start), slot_end_(slot_end),
          slot_kana_(slot_kana), reading_(reading)
    {
    }

    QStringList slot_readings()
    {
        read(0, 0, QString());
        return found_;
    }

private:
    void read(qsizetype i, qsizetype j, const QString &slot)
    {
        if (i == window_.size()) {
            if (j == reading_.size() && !found_.contains(slot))
                found_.append(slot);
            return;
        }
        const QStringView rest = QStringView(reading_).mid(j);
        if (i == slot_start_) {
            for (const QString &kana : slot_kana_)
                if (rest.startsWith(kana))
                    read(slot_end_, j + kana.size(), kana);
            return;
        }
        const QChar c = window_[i];
        if (is_kana(c)) {
            if (!rest.isEmpty() && to_hiragana(QString(c)) == rest.first(1))
                read(i + 1, j + 1, slot);
            return;
        }
        const QChar kanji = c == u'々' && i > 0 ? window_[i - 1] : c;
        QStringList tried;
        for (const Spelling &spelling : dictionary_.spellings(QString(kanji)))
            if (!tried.contains(spelling.kana) && rest.startsWith(spelling.kana)) {
                tried.append(spelling.kana);
                read(i + 1, j + spelling.kana.size(), slot);
            }
    }

    const Dictionary &dictionary_;
    QStringView window_;
    qsizetype slot_start_;
    qsizetype slot_end_;
    const QStringList &slot_kana_;
    const QString &reading_;
    QStringList found_;
};

// The words of edict that hold the slot [start, end) of the text and a few
// characters either side, with the slot read as one of slot_kana.
QList<WordAround> words_around(const Dictionary &dictionary, const QString &text, qsizetype start,
                               qsizetype end, const QStringList &slot_kana, bool bare_slot)
{
    QList<WordAround> words;
    const Phrases &phrases = dictionary.phrases();
    for (qsizetype s = std::max<qsizetype>(0, start - 3); s <= start; ++s) {
        for (qsizetype e = end; e <= text.size() && e - s <= Phrases::longest; ++e) {
            if (!bare_slot && s == start && e == end)
                continue;
            const QString headword = text.mid(s, e - s);
            for (const PhraseReading &reading : phrases.readings(headword)) {
                WindowReader reader(dictionary, headword, start - s, end - s, slot_kana, reading.kana);
                for (const QString &kana : reader.slot_readings())
                    words.append({headword, reading.kana, kana, s, e, reading.common});
            }
        }
    }
    return words;
}

QStringList kana_of(const QList<Spelling> &spellings)
{
    QStringList kana;
    for (const Spelling &s : spellings)
        if (!kana.contains(s.kana))
            kana.append(s.kana);
    return kana;
}

// Which reading of the answer's kanji the marked kana is: one per kanji, or
// nothing when a word's reading parts into none (今日: きょう).
QList<Spelling> parts_of_reading(const Dictionary &dictionary, const QString &answer, const QString &kana)
{
    const auto base = [&](const QString &kanji, const QString &part) -> std::optional<Spelling> {
        const QList<Spelling> all = dictionary.spellings(kanji);
        std::optional<Spelling> best;
        for (const Spelling &s : all)
            if (s.kana == part && (!best || (best->changed && !s.changed)))
                best = all[s.reading];
        return best;
    };
    if (answer.size() == 1) {
        if (const auto one = base(answer, kana))
            return {*one};
        return {};
    }
    for (qsizetype i = 1; i < kana.size(); ++i) {
        const auto first = base(answer.left(1), kana.left(i));
        const auto second = base(answer.mid(1), kana.mid(i));
        if (first && second)
            return {*first, *second};
    }
    return {};
}

// How well the kana after a marked kun reading carry its okurigana: 2 when
// they hold it whole (おこす for お.こす), 1 when its last kana is conjugated
// (しんだ, しなない for し.ぬ), 0 when they do not.
int okurigana_follows(const QString &okurigana, const QString &after)
{
    if (okurigana.isEmpty())
        return 0;
    if (after.startsWith(okurigana))
        return 2;
    static const QString conjugated = QStringLiteral("うくぐすつぬぶむるい");
    const QString kept = conjugated.contains(okurigana.back()) ? okurigana.chopped(1) : okurigana;
    return after.startsWith(kept) && after.size() > kept.size() && is_hiragana(after[kept.size()]) ? 1 : 0;
}

// Which reading of the answer's kanji the marked part is, told by the sentence
// around it: one kanji read し is the kun し.ぬ before its okurigana (しんだ),
// the on シ inside a word (ひっし). Nothing when a word's reading parts into
// none.
QList<Spelling> readings_in_sentence(const Dictionary &dictionary, const QString &question, const QString &answer,
                                     int ichi, int mojisu)
{
    const QString kana = question.mid(ichi - 1, mojisu);
    if (answer.size() != 1)
        return parts_of_reading(dictionary, answer, kana);
    const QList<Spelling> all = dictionary.spellings(answer);
    const QString after = to_hiragana(question.mid(ichi - 1 + mojisu));
    std::optional<Spelling> on;
    std::optional<Spelling> kun;
    std::optional<Spelling> kun_with_okurigana;
    int best_fit = 0;
    for (const Spelling &s : all) {
        if (s.kana != kana)
            continue;
        const Spelling &base = all[s.reading];
        if (base.on) {
            if (!on)
                on = base;
        } else if (const int fit = okurigana_follows(base.okurigana, after)) {
            if (fit > best_fit || (fit == best_fit && base.okurigana.size() > kun_with_okurigana->okurigana.size())) {
                kun_with_okurigana = base;
                best_fit = fit;
            }
        } else if (!kun) {
            kun = base;
        }
    }
    if (kun_with_okurigana && on) {
        // A word of edict that begins before the mark holds the kanji in its on
        // reading, written in kanji (生死) or with kana for a kanji not yet
        // learned (ひっ死: 必死 read ひっし).
        const qsizetype start = ichi - 1;
        const QString shown = question.left(start) + answer + question.mid(start + mojisu);
        const QList<WordAround> words = words_around(dictionary, shown, start, ichi, {kana}, false);
        bool inside_word = std::any_of(words.cbegin(), words.cend(),
                                       [&](const WordAround &w) { return w.common && w.start < start; });
        for (qsizetype s = start - 1; s >= std::max<qsizetype>(0, start - 3) && is_kana(question[s]); --s)
            for (const QString &word : dictionary.phrases().common_words_read(to_hiragana(question.mid(s, start - s)) + kana))
                inside_word = inside_word || (word.size() > 1 && word.endsWith(answer));
        return {inside_word ? *on : *kun_with_okurigana};
    }
    for (const auto &best : {kun_with_okurigana, on, kun})
        if (best)
            return {*best};
    return {};
}

class ProblemCheck {
public:
    ProblemCheck(const Dictionary &dictionary, const QString &question, const QString &answer, int ichi,
                 int mojisu, const QSet<QChar> &learned)
        : dictionary_(dictionary), question_(question), answer_(answer), ichi_(ichi), mojisu_(mojisu),
          learned_(learned)
    {
    }

    QList<Fault> faults()
    {
        check_question();
        check_answer();
        if (check_fit()) {
            if (check_marked_part()) {
                check_school_readings();
                check_other_readings();
                check_other_spellings();
                check_homophones();
            }
            check_rest();
            check_giveaway();
            check_bare();
        }
        check_ending();
        return std::move(faults_);
    }

private:
    void fault(const QString &what, const QString &rule = {}) { faults_.append({rule, what}); }
    void warn(const QString &rule, const QString &what) { faults_.append({rule, what, true}); }

    QString marked() const { return question_.mid(ichi_ - 1, mojisu_); }
    // The sentence as the reading drill shows it.
    QString shown() const { return question_.left(ichi_ - 1) + answer_ + question_.mid(ichi_ - 1 + mojisu_); }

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

    bool check_marked_part()
    {
        const QString part = marked();
        if (!std::all_of(part.cbegin(), part.cend(), is_hiragana)) {
            fault(QStringLiteral("the marked part %1 is not all hiragana").arg(part));
            return false;
        }
        if (!dictionary_.is_reading(answer_, part))
            fault(QStringLiteral("%1 is not a reading of %2 (the dictionary knows %3)")
                      .arg(part, answer_, dictionary_.readings(answer_).join(u'、')),
                  QStringLiteral("reading"));
        return true;
    }

    // A reading elementary school does not teach: a special reading of the
    // whole word (小豆 あずき) or a kanji's reading left to junior high (次第 しだい).
    void check_school_readings()
    {
        const auto report = [&](const QString &written, const QString &kana, const ReadingBeyondSchool *entry) {
            if (entry)
                fault(QStringLiteral("%1 read %2 is not taught in elementary school: %3")
                          .arg(written, kana, entry->source));
        };
        const QString kana = marked();
        if (answer_.size() > 1)
            report(answer_, kana, reading_beyond_school(answer_, kana));
        const QList<Spelling> parts = readings_in_sentence(dictionary_, question_, answer_, ichi_, mojisu_);
        for (qsizetype i = 0; i < parts.size() && i < answer_.size(); ++i)
            report(answer_.mid(i, 1), parts[i].kana,
                   reading_beyond_school(answer_.mid(i, 1), parts[i].kana, parts[i].okurigana));
    }

    // The writing drill shows one spelling as the model; where edict spells
    // the same word, as commonly, with other kanji a pupil knows in the same
    // gap (子羊, 小羊), a right answer is marked wrong.
    void check_other_spellings()
    {
        const QString kana = marked();
        const QString after = question_.mid(ichi_ - 1 + mojisu_);
        const auto fills_the_gap = [&](const QString &word, const QString &okurigana) {
            if (!word.endsWith(okurigana))
                return false;
            const QString kanji = word.chopped(okurigana.size());
            return kanji.size() == answer_.size() && kanji != answer_ &&
                   std::all_of(kanji.cbegin(), kanji.cend(), [&](QChar c) {
                       const int grade = dictionary_.grade(c);
                       return grade >= 1 && grade <= 3;
                   });
        };
        const auto common = [&](const QString &word, const QString &reading) {
            const QList<PhraseReading> readings = dictionary_.phrases().readings(word);
            return std::any_of(readings.cbegin(), readings.cend(),
                               [&](const PhraseReading &r) { return r.kana == reading && r.common; });
        };
        // The word is the answer with the most okurigana edict knows it by (重い, not 重).
        for (qsizetype tail = std::min<qsizetype>(3, after.size()); tail >= 0; --tail) {
            const QString okurigana = to_hiragana(after.left(tail));
            const QString reading = kana + okurigana;
            const QList<PhraseReading> known = dictionary_.phrases().readings(answer_ + okurigana);
            if (std::none_of(known.cbegin(), known.cend(), [&](const PhraseReading &r) { return r.kana == reading; }))
                continue;
            for (const QString &other : dictionary_.phrases().other_spellings(answer_ + okurigana, reading))
                if (fills_the_gap(other, okurigana) && common(other, reading))
                    fault(QStringLiteral("%1 is also written %2, the same word in edict")
                              .arg(answer_ + okurigana, other),
                          QStringLiteral("spelling"));
            return;
        }
    }

    // The reading drill takes the marked kana only; a word around the answer
    // that the dictionary reads two ways (三階: さんかい, さんがい) marks the
    // other reading wrong.
    void check_other_readings()
    {
        const QString text = shown();
        const qsizetype start = ichi_ - 1;
        const QList<WordAround> words = words_around(dictionary_, text, start, start + answer_.size(),
                                                     kana_of(dictionary_.spellings(answer_)), answer_.size() > 1);
        // Rare readings are left out: where a word has common readings, only
        // those count, and readings the answer has as a common word by itself
        // (そのた: 他 is た).
        QSet<QString> has_common;
        for (const WordAround &word : words)
            if (word.common)
                has_common.insert(word.headword);
        QStringList common_alone;
        for (const PhraseReading &r : dictionary_.phrases().readings(answer_))
            if (r.common)
                common_alone.append(r.kana);
        const QString rest = to_hiragana(text.mid(start + answer_.size()));
        QStringList others;
        for (const WordAround &word : words) {
            const bool counts =
                word.common || !has_common.contains(word.headword) || common_alone.contains(word.slot_kana);
            // A word written without its okurigana (夏祭 for 夏祭り) reads them into the answer.
            const bool okurigana_inside = word.slot_kana.startsWith(marked()) &&
                                          (marked() + rest).startsWith(word.slot_kana);
            if (counts && !okurigana_inside && !others.contains(word.slot_kana)) {
                others.append(word.slot_kana);
                fault(QStringLiteral("%1 is also read %2: the reading drill would mark %3 for %4 wrong")
                          .arg(word.headword, word.reading, word.slot_kana, answer_),
                      QStringLiteral("tworeadings"));
            }
        }
    }

    // The writing drill shows the kana only; another common word may read the
    // same there: a kanji of grades 1 to 3, or a word of two kanji of grades 1
    // to 4, which a pupil knows as a word before its kanji (がっき: 学期, 楽器).
    void check_homophones()
    {
        const QString kana = marked();
        const QStringList slot{kana};
        const qsizetype start = ichi_ - 1;
        // A rival must stand in a word that reaches as far as the answer's own
        // words: the same okurigana (植える), the same kanji before it (三階).
        qsizetype from = start;
        qsizetype reach = start + answer_.size();
        for (const WordAround &word : words_around(dictionary_, shown(), start, reach, slot, true)) {
            from = std::min(from, word.start);
            reach = std::max(reach, word.end);
        }
        const qsizetype tail = reach - start - answer_.size();

        QStringList rivals;
        for (int grade = 1; grade <= 3; ++grade)
            for (const QChar c : dictionary_.kanji_of_grade(grade))
                if (dictionary_.is_reading(QString(c), kana))
                    rivals.append(QString(c));
        for (const QString &word : dictionary_.phrases().common_words_read(kana))
            if (word.size() == 2 && std::all_of(word.cbegin(), word.cend(), [&](QChar c) {
                    const int g = dictionary_.grade(c);
                    return g >= 1 && g <= 4;
                }))
                rivals.append(word);
        QStringList named;
        for (const QString &rival : rivals) {
            if (rival == answer_ || named.contains(rival))
                continue;
            const QString text = question_.left(start) + rival + question_.mid(start + mojisu_);
            const qsizetype end = start + rival.size();
            for (const WordAround &word : words_around(dictionary_, text, start, end, slot, true)) {
                if (word.common && word.start <= from && word.end >= end + tail) {
                    named.append(rival);
                    warn(QStringLiteral("homophone"),
                         QStringLiteral("%1 may also be written %2 (%3 %4)")
                             .arg(kana, rival, word.headword, word.reading));
                    break;
                }
            }
        }
    }

    void check_rest()
    {
        for (qsizetype i = 0; i < question_.size(); ++i) {
            const bool inside = i >= ichi_ - 1 && i < ichi_ - 1 + mojisu_;
            if (!inside && !is_readable(question_[i], dictionary_, learned_))
                fault(QStringLiteral("%1 is not kana, full-width punctuation, a kanji of grades 1 and 2 or one "
                                     "an earlier set brought")
                          .arg(question_[i]));
        }
    }

    // Neither drill may print the answer, or its reading, just beside the gap
    // (昔むかし in the reading drill, 車しゃこ in the writing drill).
    void check_giveaway()
    {
        const qsizetype start = ichi_ - 1;
        const qsizetype end = start + mojisu_;
        const auto near = [&](qsizetype from, qsizetype to) {
            return (to <= start && start - to < giveaway_distance) || (from >= end && from - end < giveaway_distance);
        };
        const QString sentence = to_hiragana(question_);
        const QString kana = marked();
        // One kana stands anywhere; a reading of two or more gives the answer away.
        for (qsizetype at = kana.size() > 1 ? sentence.indexOf(kana) : -1; at >= 0; at = sentence.indexOf(kana, at + 1))
            if (near(at, at + kana.size())) {
                fault(QStringLiteral("the reading %1 stands again beside the gap").arg(kana));
                break;
            }
        for (const QChar c : answer_)
            for (qsizetype at = question_.indexOf(c); at >= 0; at = question_.indexOf(c, at + 1))
                if (near(at, at + 1))
                    fault(QStringLiteral("%1 of the answer stands beside the gap").arg(c));
    }

    // A sentence that is the marked word and する says nothing of what the word
    // means (あんきする); a pupil learns the word from a context.
    void check_bare()
    {
        QString rest = question_.mid(ichi_ - 1 + mojisu_);
        while (!rest.isEmpty() && QStringLiteral("、。！？　 ").contains(rest.back()))
            rest.chop(1);
        static const QStringList bare{QStringLiteral("する"), QStringLiteral("をする"), QStringLiteral("した"),
                                      QStringLiteral("をした")};
        if (ichi_ == 1 && bare.contains(rest))
            warn(QStringLiteral("bare"), QStringLiteral("the sentence is the word and %1 only: no context").arg(rest));
    }

    // A question should be a whole sentence; one that ends on a particle is
    // probably a fragment.
    void check_ending()
    {
        QString sentence = question_;
        while (!sentence.isEmpty() && QStringLiteral("、。！？　 」").contains(sentence.back()))
            sentence.chop(1);
        if (!sentence.isEmpty() && QStringLiteral("でにをがのはへと").contains(sentence.back()))
            warn(QStringLiteral("ending"), QStringLiteral("the sentence ends on %1: is it whole?").arg(sentence.back()));
    }

    const Dictionary &dictionary_;
    const QString &question_;
    const QString &answer_;
    int ichi_;
    int mojisu_;
    const QSet<QChar> &learned_;
    QList<Fault> faults_;
};

QString problem_name(const LibrarySet &set, int k)
{
    return QStringLiteral("%1, problem %2 (%3)").arg(set.name).arg(k + 1).arg(set.problems.mondai_bun[k]);
}

// The rules a note waives, each with its reason ("reading: why；..." ->
// reading -> why); clauses without a rule are comments.
QHash<QString, QString> waivers(const QString &note)
{
    static const QRegularExpression tag(QStringLiteral("^\\s*([A-Za-z]+):\\s*(.*)$"));
    QHash<QString, QString> rules;
    for (const QString &clause : note.split(u'；')) {
        const QRegularExpressionMatch match = tag.match(clause);
        if (match.hasMatch())
            rules.insert(match.captured(1), match.captured(2));
    }
    return rules;
}

// Sorts a problem's findings by what its note waives; a note that waives
// nothing is a fault itself.
void file_findings(const QList<Fault> &findings, const QString &note, const QString &name, LibraryReport &report)
{
    const QHash<QString, QString> waived = waivers(note);
    QSet<QString> used;
    for (const Fault &f : findings) {
        const QString message = name + QStringLiteral(": ") + f.what;
        if (!f.rule.isEmpty() && waived.contains(f.rule)) {
            used.insert(f.rule);
            report.waived.append(message + QStringLiteral(" — ") + waived[f.rule]);
        } else {
            (f.warning ? report.warnings : report.faults).append(message);
        }
    }
    for (auto it = waived.cbegin(); it != waived.cend(); ++it) {
        if (it.key() == words_rule)
            continue;
        if (!waivable_faults.contains(it.key()) && !warning_rules.contains(it.key()))
            report.faults.append(
                name + QStringLiteral(": the note names %1, which is no rule a note can waive").arg(it.key()));
        else if (!used.contains(it.key()))
            report.faults.append(
                name + QStringLiteral(": the note waives %1, but the problem keeps that rule").arg(it.key()));
    }
}

// The set that brings each kanji of grade 3: the first whose name lists it.
QHash<QChar, int> brought_by(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    QHash<QChar, int> brought;
    for (int s = 0; s < sets.size(); ++s)
        for (const QChar c : sets[s].name.section(u' ', -1))
            if (dictionary.grade(c) == 3 && !brought.contains(c))
                brought.insert(c, s);
    return brought;
}

} // namespace

LibraryReport check_library_sets(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    LibraryReport report;
    if (!dictionary.has_kanji() || !dictionary.has_words() || dictionary.phrases().isEmpty()) {
        report.faults.append(QStringLiteral("kanjidic and edict are needed to check the problem sets"));
        return report;
    }
    QHash<QString, QString> first_asked; // question -> where it stands first
    const QHash<QChar, int> brought = brought_by(sets, dictionary);
    for (int s = 0; s < sets.size(); ++s) {
        const LibrarySet &set = sets[s];
        QSet<QChar> learned;
        for (auto it = brought.cbegin(); it != brought.cend(); ++it)
            if (it.value() < s)
                learned.insert(it.key());
        static const QRegularExpression unusable(QStringLiteral(R"([\\/:*?"<>|])"));
        if (set.name.isEmpty() || set.name.contains(unusable) || !cp932::can_store(set.name))
            report.faults.append(
                QStringLiteral("%1: the name cannot be a file name on every system").arg(set.name));
        if (set.count != 10)
            report.faults.append(QStringLiteral("%1: %2 problems, not ten").arg(set.name).arg(set.count));
        for (int k = 0; k < set.count; ++k) {
            const ProblemSet &p = set.problems;
            QList<Fault> findings =
                ProblemCheck(dictionary, p.mondai_bun[k], p.kotae[k], p.ichi[k], p.mojisu[k], learned).faults();
            const QString name = problem_name(set, k);
            if (first_asked.contains(p.mondai_bun[k]))
                findings.append({QStringLiteral("repeat"),
                                 QStringLiteral("the question repeats %1").arg(first_asked[p.mondai_bun[k]])});
            else
                first_asked.insert(p.mondai_bun[k], name);
            for (int j = 0; j < k; ++j)
                if (p.kotae[j] == p.kotae[k])
                    findings.append(
                        {QStringLiteral("repeat"),
                         QStringLiteral("the answer %1 repeats problem %2").arg(p.kotae[k]).arg(j + 1)});
            file_findings(findings, set.notes[k], name, report);
        }
    }
    return report;
}

QList<KanjiCoverage> library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    QList<KanjiCoverage> coverage;
    QHash<QChar, qsizetype> row;
    for (const QChar c : dictionary.kanji_of_grade(3)) {
        row.insert(c, coverage.size());
        coverage.append({c});
    }
    const auto add = [](QStringList &list, const QString &text) {
        if (!list.contains(text))
            list.append(text);
    };
    for (const LibrarySet &set : sets) {
        for (int k = 0; k < set.count; ++k) {
            const ProblemSet &p = set.problems;
            const QString &answer = p.kotae[k];
            const QString kana = p.mondai_bun[k].mid(p.ichi[k] - 1, p.mojisu[k]);
            const QList<Spelling> parts = readings_in_sentence(dictionary, p.mondai_bun[k], answer, p.ichi[k], p.mojisu[k]);
            // A word is the answer in one reading: 着 read つく and read きる are two.
            QString word = answer + u'(' + kana;
            if (parts.size() == 1 && !parts[0].on)
                word += parts[0].okurigana;
            word += u')';
            for (qsizetype i = 0; i < answer.size(); ++i) {
                if (!row.contains(answer[i]))
                    continue;
                KanjiCoverage &kanji = coverage[row[answer[i]]];
                ++kanji.problems;
                add(kanji.words, word);
                if (parts.size() != answer.size())
                    add(kanji.word, kana);
                else if (parts[i].on)
                    add(kanji.on, parts[i].kana);
                else
                    add(kanji.kun, parts[i].okurigana.isEmpty() ? parts[i].kana
                                                                : parts[i].kana + u'.' + parts[i].okurigana);
            }
        }
    }
    return coverage;
}

QStringList check_library_coverage(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    const QList<KanjiCoverage> coverage = library_coverage(sets, dictionary);
    if (coverage.isEmpty())
        return {QStringLiteral("kanjidic is needed to know the kanji of grade 3")};
    QString unused;
    for (const KanjiCoverage &kanji : coverage)
        if (kanji.problems == 0)
            unused.append(kanji.kanji);
    if (unused.isEmpty())
        return {};
    return {QStringLiteral("%1 kanji of grade 3 are no answer: %2").arg(unused.size()).arg(unused)};
}

LibraryReport check_library_depth(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    // Notes that waive the two-words rule: each applies to the kanji of its
    // answer practised in too few words, and must apply to one.
    const QList<KanjiCoverage> coverage = library_coverage(sets, dictionary);
    QHash<QChar, qsizetype> words_of;
    for (const KanjiCoverage &kanji : coverage)
        words_of.insert(kanji.kanji, kanji.words.size());
    LibraryReport report;
    QHash<QChar, QString> words_waived;
    for (const LibrarySet &set : sets)
        for (int k = 0; k < set.count; ++k) {
            const QString why = waivers(set.notes[k]).value(words_rule);
            if (why.isEmpty())
                continue;
            bool applies = false;
            for (const QChar c : set.problems.kotae[k])
                if (words_of.contains(c) && words_of[c] < fewest_words) {
                    words_waived.insert(c, why);
                    applies = true;
                }
            if (!applies)
                report.faults.append(problem_name(set, k) +
                                     QStringLiteral(": the note waives words, but %1 is practised in %2 words or more")
                                         .arg(set.problems.kotae[k])
                                         .arg(fewest_words));
        }
    QString too_few;
    QString too_many;
    QString few_words_kanji;
    int both = 0;
    for (const KanjiCoverage &kanji : coverage) {
        if (kanji.problems > 0 && kanji.problems < fewest_problems)
            too_few.append(kanji.kanji);
        if (kanji.problems > most_problems)
            too_many.append(kanji.kanji);
        both += !kanji.on.isEmpty() && !kanji.kun.isEmpty();
        if (kanji.problems == 0 || kanji.words.size() >= fewest_words)
            continue;
        if (words_waived.contains(kanji.kanji))
            report.waived.append(QStringLiteral("%1 is practised in one word only — %2")
                                     .arg(kanji.kanji, words_waived[kanji.kanji]));
        else
            few_words_kanji.append(kanji.kanji);
    }
    const auto list = [&](const QString &kanji, const QString &what) {
        if (!kanji.isEmpty())
            report.faults.append(QStringLiteral("%1 kanji of grade 3 %2: %3").arg(kanji.size()).arg(what, kanji));
    };
    list(too_few, QStringLiteral("have fewer than %1 problems").arg(fewest_problems));
    list(too_many, QStringLiteral("have more than %1 problems").arg(most_problems));
    list(few_words_kanji, QStringLiteral("are practised in fewer than %1 words").arg(fewest_words));
    if (both < fewest_both_readings)
        report.faults.append(QStringLiteral("%1 kanji of grade 3 are practised in an on and a kun reading, fewer "
                                            "than %2")
                                 .arg(both)
                                 .arg(fewest_both_readings));
    return report;
}

QStringList check_library_order(const QList<LibrarySet> &sets, const Dictionary &dictionary)
{
    QStringList messages;
    const QHash<QChar, int> brought = brought_by(sets, dictionary);
    QSet<QChar> used;
    for (int s = 0; s < sets.size(); ++s) {
        const LibrarySet &set = sets[s];
        for (int k = 0; k < set.count; ++k) {
            for (const QChar c : set.problems.kotae[k]) {
                if (dictionary.grade(c) != 3)
                    continue;
                if (!brought.contains(c) || brought[c] > s)
                    messages.append(problem_name(set, k) + QStringLiteral(": %1 comes before the set that names it").arg(c));
                else if (brought[c] == s)
                    used.insert(c);
            }
        }
        for (const QChar c : set.name.section(u' ', -1))
            if (brought.value(c, -1) == s && !used.contains(c))
                messages.append(QStringLiteral("%1: names %2, but no problem of the set asks for it").arg(set.name, c));
    }
    return messages;
}
