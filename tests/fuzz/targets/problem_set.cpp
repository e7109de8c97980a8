// The problem-set reader over any file: it fills only the slots the count
// line names, and a set that loads can be saved and loads back the same.

#include "core/cp932.h"
#include "core/problem_set_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

const QString untouched = QStringLiteral("\x01untouched");
constexpr qint16 untouched_number = -12345;

ProblemSet marked_set()
{
    ProblemSet set;
    set.mondai_bun.fill(untouched);
    set.kotae.fill(untouched);
    set.yomi_kanji.fill(untouched);
    set.ichi.fill(untouched_number);
    set.mojisu.fill(untouched_number);
    return set;
}

bool slot_untouched(const ProblemSet &set, int k)
{
    return set.mondai_bun[k] == untouched && set.kotae[k] == untouched && set.yomi_kanji[k] == untouched &&
           set.ichi[k] == untouched_number && set.mojisu[k] == untouched_number;
}

bool same_problems(const ProblemSet &a, const ProblemSet &b)
{
    if (a.mondai_last != b.mondai_last)
        return false;
    for (int k = 0; k <= a.mondai_last; ++k)
        if (a.mondai_bun[k] != b.mondai_bun[k] || a.kotae[k] != b.kotae[k] || a.ichi[k] != b.ichi[k] ||
            a.mojisu[k] != b.mojisu[k])
            return false;
    return true;
}

bool holds_quote(const ProblemSet &set)
{
    for (int k = 0; k <= set.mondai_last; ++k)
        if (set.mondai_bun[k].contains(u'"') || set.kotae[k].contains(u'"'))
            return true;
    return false;
}

void run(const QByteArray &input)
{
    // What read_problem_set does with a file's bytes.
    const auto text = cp932::decode(input);
    if (!text)
        return;
    for (const AnswerTarget target : {AnswerTarget::kotae, AnswerTarget::yomi_kanji}) {
        ProblemSet set = marked_set();
        const bool loaded = read_problem_set_text(*text, set, target);
        const int last = set.mondai_last;
        for (int k = std::max(0, last + 1); k < 10; ++k)
            fuzz_require(slot_untouched(set, k), "slots past the last problem stay as they were");
        for (int k = 0; k < 10; ++k)
            fuzz_require((target == AnswerTarget::kotae ? set.yomi_kanji[k] : set.kotae[k]) == untouched,
                         "the other answer target stays as it was");
        if (!loaded || target != AnswerTarget::kotae)
            continue;
        fuzz_require(last <= 9, "a loaded set fits its slots");
        const QString saved = problem_set_text(set);
        fuzz_require(cp932::encode(saved).has_value(), "a loaded set can be saved");
        if (holds_quote(set))
            continue; // the quoted form cannot hold a double quote
        ProblemSet again = marked_set();
        fuzz_require(read_problem_set_text(saved, again, AnswerTarget::kotae), "a saved set loads");
        fuzz_require(same_problems(set, again), "a saved set loads back the same");
    }
}

const FuzzRegistration registration{"problem_set", run};

} // namespace
