#include "core/drill.h"

#include "core/platform.h"
#include "core/shared_state.h"

#include <algorithm>
#include <cmath>
#include <utility>

int highlight_left(int sentence_left, double points, int ichi)
{
    const auto left = static_cast<float>(sentence_left + points * 1.32 * (ichi - 1));
    return static_cast<int>(std::nearbyint(left));
}

QString problem_caption(int number)
{
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(digit.unicode() - u'0' + u'０');
    return QStringLiteral("だい") + digits + QStringLiteral("もん");
}

Drill::Drill(ProblemSet &set, DrillMode mode, Platform &platform) : set_(set), mode_(mode)
{
    // A gathered set comes in the order it was gathered (most overdue first).
    const auto gathered = std::min<qsizetype>(set.origins.size(), set.ichi.size());
    if (gathered > 0)
        for (qint16 k = 0; k < gathered; ++k)
            mondai_jyun_ << k;
    else
        ransu(platform);
    results_.resize(mondai_jyun_.size());
    for (qsizetype i = 0; i < mondai_jyun_.size(); ++i)
        results_[i].index = mondai_jyun_[i];
}

Drill::Drill(ProblemSet &set, DrillMode mode, QList<qint16> order)
    : set_(set), mode_(mode), mondai_jyun_(std::move(order)), over_missed_(true)
{
    results_.resize(mondai_jyun_.size());
    for (qsizetype i = 0; i < mondai_jyun_.size(); ++i)
        results_[i].index = mondai_jyun_[i];
}

void Drill::ransu(Platform &platform)
{
    mondai_jyun_ = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    platform.seed_random_from_clock();
    // Positions 1..9 become one single cycle: none of those problems stays in
    // its place. Then position 0 trades with any position, itself included.
    for (int n = 9; n >= 2; --n) {
        const int a = static_cast<int>(std::floor((n - 1) * platform.random())) + 1;
        std::swap(mondai_jyun_[n], mondai_jyun_[a]);
    }
    const int a = static_cast<int>(std::floor(10 * platform.random()));
    mondai_jyun_[0] = mondai_jyun_[a];
    mondai_jyun_[a] = 0;
}

int Drill::problem() const
{
    if (mondai_jyun_.isEmpty())
        return 0;
    return mondai_jyun_[std::clamp<qsizetype>(mondai_no_, 0, mondai_jyun_.size() - 1)];
}

ProblemResult &Drill::shown() { return results_[std::clamp<qsizetype>(mondai_no_, 0, results_.size() - 1)]; }

const QString &Drill::kotae() const { return set_.kotae[static_cast<size_t>(problem())]; }

QString Drill::sentence() const
{
    const auto k = static_cast<size_t>(problem());
    return mode_ == DrillMode::reading ? hyouji_bun_[k] : set_.mondai_bun[k];
}

Highlight Drill::highlight() const
{
    const auto k = static_cast<size_t>(problem());
    const int ichi = set_.ichi[k];
    const int mojisu = set_.mojisu[k];
    if (ichi <= 0 || mojisu <= 0)
        return {};
    // Reading: the kanji over the sentence's kanji; writing: the marked kana
    // again (fewer, or none, where the sentence ends sooner).
    const QString text =
        mode_ == DrillMode::reading ? set_.yomi_kanji[k] : set_.mondai_bun[k].mid(ichi - 1, mojisu);
    return {true, ichi, text};
}

void Drill::next()
{
    ++mondai_no_;
    naosi_mode_ = 0;
    rensyu_zumi_ = false;
}

std::optional<QString> Drill::prepare()
{
    const auto k = static_cast<size_t>(problem());
    const QString &q = set_.mondai_bun[k];
    const int length = static_cast<int>(q.size());
    const int p = set_.ichi[k];
    const int n = set_.mojisu[k];
    const QString &kanji = set_.yomi_kanji[k];
    if (p < 1 || n < 0)
        return std::nullopt;
    if (p == 1) {
        set_.kotae[k] = q.left(n);
        if (n > length)
            return std::nullopt;
        hyouji_bun_[k] = kanji + q.right(length - n);
    } else {
        set_.kotae[k] = q.mid(p - 1, n);
        if (p + n - 1 > length)
            return std::nullopt;
        hyouji_bun_[k] = q.left(p - 1) + kanji + q.right(length - p - n + 1);
    }
    return hyouji_bun_[k];
}

Marking Drill::mark(const QString &answer)
{
    // Character for character: no folding of kana forms, no trimming.
    const bool right = answer == kotae();
    ProblemResult &result = shown();
    if (naosi_mode_ == 1) {
        result.redone = true;
        return {right, true};
    }
    result.mark = right ? Marked::right : Marked::wrong;
    result.right = right;
    result.answer = answer;
    if (right)
        ++seikai_su_;
    return {right, false};
}

bool Drill::go_back()
{
    if (mondai_no_ <= 0)
        return false;
    naosi_mode_ = 1;
    --mondai_no_;
    return true;
}

QString Drill::hint() const { return kotae().left(1); }

void Drill::practise() { rensyu_zumi_ = true; }

bool Drill::mark_right()
{
    ProblemResult &result = shown();
    result.mark = Marked::right;
    result.practised = rensyu_zumi_;
    // A traced model earns nothing.
    if (rensyu_zumi_)
        return false;
    result.right = true;
    ++seikai_su_;
    return true;
}

void Drill::checked(CheckSaid said) { shown().check = said; }

void Drill::mark_wrong()
{
    ProblemResult &result = shown();
    result.mark = Marked::wrong;
    result.practised = rensyu_zumi_;
}

DrillResult Drill::result(const QString &gakusyu_naiyou) const
{
    DrillResult drill{mode_, gakusyu_naiyou, seikai_su_, results_};
    drill.over_missed = over_missed_;
    for (ProblemResult &problem : drill.problems) {
        const auto k = static_cast<size_t>(problem.index);
        const int ichi = set_.ichi[k];
        const int mojisu = set_.mojisu[k];
        const QString marked =
            ichi >= 1 && mojisu >= 0 ? set_.mondai_bun[k].mid(ichi - 1, mojisu) : QString();
        problem.kanji = mode_ == DrillMode::reading ? set_.yomi_kanji[k] : set_.kotae[k];
        problem.reading = mode_ == DrillMode::reading ? set_.kotae[k] : marked;
        if (problem.index < set_.origins.size())
            problem.origin = set_.origins[problem.index];
    }
    return drill;
}

QString DrillResult::set_name() const
{
    for (const QString word : {mode_word(DrillMode::reading), mode_word(DrillMode::writing)})
        if (gakusyu_naiyou.startsWith(word))
            return gakusyu_naiyou.mid(word.size());
    return gakusyu_naiyou;
}

QList<qint16> DrillResult::missed() const
{
    QList<qint16> indices;
    for (const ProblemResult &problem : problems)
        if (!problem.right)
            indices << problem.index;
    return indices;
}
