#include "core/problem_set_file.h"

#include "core/record_file.h"
#include "core/text_file.h"

bool read_problem_set_text(const QString &text, ProblemSet &set, AnswerTarget target)
{
    RecordReader reader(text);
    set.origins.clear();
    if (!reader.read_integer(set.mondai_last))
        return false;
    for (int k = 0; k <= set.mondai_last; ++k) {
        if (k >= static_cast<int>(set.ichi.size()))
            return false; // more problems promised than a set has slots
        QString &answer = target == AnswerTarget::kotae ? set.kotae[k] : set.yomi_kanji[k];
        if (!reader.read_text(set.mondai_bun[k]) || !reader.read_text(answer)
            || !reader.read_integer(set.ichi[k]) || !reader.read_integer(set.mojisu[k]))
            return false;
    }
    return true;
}

bool read_problem_set(const QString &path, ProblemSet &set, AnswerTarget target)
{
    const auto text = text_file::read(path);
    return text && read_problem_set_text(*text, set, target);
}

QString problem_set_text(const ProblemSet &set)
{
    RecordWriter writer;
    writer.quoted({set.mondai_last});
    const int last = std::min<int>(set.mondai_last, static_cast<int>(set.ichi.size()) - 1);
    for (int k = 0; k <= last; ++k)
        writer.quoted({set.mondai_bun[k], set.kotae[k], set.ichi[k], set.mojisu[k]});
    return writer.text();
}

bool write_problem_set(const QString &path, const ProblemSet &set)
{
    return text_file::write(path, problem_set_text(set));
}

bool mark_fits(const QString &question, int ichi, int mojisu)
{
    return ichi >= 1 && mojisu >= 1 && ichi - 1 + mojisu <= question.size();
}
