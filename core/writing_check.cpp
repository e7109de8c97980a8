#include "core/writing_check.h"

#include "core/picture_gate.h"
#include "core/stroke_match.h"

#include <QImage>
#include <QLineF>
#include <algorithm>
#include <functional>

namespace {

// A stroke's direction is told only where it is long enough to have one and
// drawn clearly the other way.
constexpr double shortest_directed = 0.25;
constexpr double clearly_reversed = 0.3;

std::vector<Segment> ends_of(const QList<QList<QPointF>> &strokes)
{
    std::vector<Segment> ends;
    for (const QList<QPointF> &stroke : strokes)
        ends.push_back({stroke.first(), stroke.last()});
    fit_to_box(ends);
    return ends;
}

double length(const QPointF &p) { return std::hypot(p.x(), p.y()); }

// How much nearer turning the attempt onto a kanji brings it, at most: the
// most seen over the recorded attempts of tests/check, slanted up to 15 degrees.
constexpr double alignment_gain = 0.21;

// The pairing after the attempt has been turned onto the template, or the
// plain one where that is no nearer.
StrokePairing best_aligned(const std::vector<Segment> &ends, const Segment *model, int count,
                           const StrokePairing &plain, PairingRules rules = {})
{
    const std::vector<Segment> moved = aligned(ends.data(), int(ends.size()), model, plain);
    rules.bound = plain.score;
    StrokePairing turned = pair_strokes(moved.data(), int(moved.size()), model, count, rules);
    return turned.score < plain.score ? turned : plain;
}

// Two kanji drawn alike stroke for stroke (口 and the radical 囗): no hand
// tells them apart, so the one is no rival of the other.
bool same_shape(const Segment *answer, int answer_count, const Segment *other, int count)
{
    // 口 and 囗 are 0.07 apart, 日 and 曰 (wide and tall) 0.09, 未 and 末 0.13.
    constexpr double twins = 0.08;
    if (answer_count != count)
        return false;
    const StrokePairing plain =
        pair_strokes(other, count, answer, count, {.bound = twins + alignment_gain, .along = along_a_template});
    if (plain.score < twins || plain.template_of.empty())
        return plain.score < twins;
    const std::vector<Segment> ends(other, other + count);
    const std::vector<Segment> moved = aligned(ends.data(), count, answer, plain);
    return pair_strokes(moved.data(), count, answer, count, {.bound = twins, .along = along_a_template}).score < twins;
}

} // namespace

WritingCheckResult::Finding WritingCheckResult::finding() const
{
    if (past_bounds)
        return Finding::not_judged;
    if (characters.isEmpty())
        return Finding::nothing_written;
    Finding worst = Finding::right;
    for (const CharacterCheck &c : characters) {
        Finding f = Finding::right;
        if (!c.known)
            f = Finding::not_judged;
        else if (c.unsure)
            f = Finding::unsure;
        else if (!c.right_shape)
            f = Finding::shape;
        else if (c.missing >= 0 || c.joined >= 0)
            f = Finding::missing;
        else if (c.extra >= 0 || c.split >= 0)
            f = Finding::extra;
        else if (c.order_first >= 0)
            f = Finding::order;
        else if (!c.reversed.isEmpty())
            f = Finding::direction;
        worst = std::min(worst, f);
    }
    return worst;
}

CheckSaid WritingCheckResult::said() const
{
    switch (finding()) {
    case Finding::right:
        return CheckSaid::right;
    case Finding::unsure:
        return CheckSaid::unsure;
    case Finding::shape:
        return CheckSaid::shape;
    case Finding::order:
        return CheckSaid::order;
    case Finding::direction:
        return CheckSaid::direction;
    case Finding::missing:
        return CheckSaid::missing;
    case Finding::extra:
        return CheckSaid::extra;
    case Finding::nothing_written:
    case Finding::not_judged:
        break;
    }
    return CheckSaid::nothing;
}

WritingCheck::WritingCheck(const StrokeTemplates &templates, const QFont &font) : templates_(templates), font_(font)
{
}

WritingCheckResult WritingCheck::check(const QString &answer, const QList<QList<QPointF>> &drawn) const
{
    WritingCheckResult result;
    QList<QList<QPointF>> strokes;
    qsizetype points = 0;
    for (const QList<QPointF> &stroke : drawn) {
        if (!stroke.isEmpty())
            strokes.append(stroke);
        points += stroke.size();
    }
    const QList<uint> characters = answer.toUcs4();
    if (strokes.isEmpty() || characters.isEmpty())
        return result;
    result.past_bounds = characters.size() > most_characters || strokes.size() > most_strokes || points > most_points;
    if (result.past_bounds)
        return result;
    // A character with no template leaves the word unjudged: nothing to search.
    for (uint c : characters) {
        if (templates_.find(c) < 0) {
            CharacterCheck unknown;
            unknown.answer = c;
            result.characters.append(unknown);
            return result;
        }
    }
    if (characters.size() == 1) {
        result.characters.append(check_one(characters[0], strokes, result.work));
        result.past_bounds = result.work > most_work;
        return result;
    }

    // A word: the strokes go to the characters in the order drawn, each
    // character taking about its own number of strokes; the split that fits
    // the answer best is judged.
    const int k = int(characters.size());
    std::vector<int> counts;
    for (uint c : characters) {
        const int index = templates_.find(c);
        counts.push_back(index < 0 ? 0 : templates_.stroke_count(index));
    }
    std::vector<int> sizes(k), best_sizes;
    double best = std::numeric_limits<double>::infinity();
    std::function<void(int, int, double)> place = [&](int character, int first, double sum) {
        const int left = int(strokes.size()) - first;
        if (character == k - 1) {
            sizes[character] = left;
        } else {
            for (int size = 1; size < left; ++size) {
                if (counts[character] && std::abs(size - counts[character]) > 1)
                    continue;
                sizes[character] = size;
                const int index = templates_.find(characters[character]);
                double score = 0;
                ++result.work;
                if (index >= 0) {
                    const std::vector<Segment> ends = ends_of(strokes.mid(first, size));
                    score = pair_strokes(ends.data(), size, templates_.fitted(index), counts[character]).score;
                }
                place(character + 1, first + size, sum + std::min(score, 10.0));
            }
            return;
        }
        if (left < 1)
            return;
        const int index = templates_.find(characters[character]);
        double score = 0;
        ++result.work;
        if (index >= 0) {
            const std::vector<Segment> ends = ends_of(strokes.mid(first, left));
            score = pair_strokes(ends.data(), left, templates_.fitted(index), counts[character]).score;
        }
        sum += std::min(score, 10.0);
        if (sum < best) {
            best = sum;
            best_sizes = sizes;
        }
    };
    place(0, 0, 0);
    if (best_sizes.empty()) {
        // Fewer strokes than characters: judge what there is as one wrong shape.
        CharacterCheck c;
        c.answer = characters[0];
        c.known = templates_.find(characters[0]) >= 0;
        result.characters.append(c);
        return result;
    }
    int first = 0;
    for (int i = 0; i < k; ++i) {
        result.characters.append(check_one(characters[i], strokes.mid(first, best_sizes[i]), result.work));
        result.characters.last().first_stroke = first;
        first += best_sizes[i];
    }
    result.past_bounds = result.work > most_work;
    return result;
}

CharacterCheck WritingCheck::check_one(char32_t answer, const QList<QList<QPointF>> &strokes, long &work) const
{
    CharacterCheck c;
    c.answer = answer;
    const int index = templates_.find(answer);
    if (index < 0)
        return c;
    c.known = true;
    const std::vector<Segment> ends = ends_of(strokes);
    const int na = int(ends.size());
    const Segment *model = templates_.fitted(index);
    const int nt = templates_.stroke_count(index);
    const StrokePairing plain = pair_strokes(ends.data(), na, model, nt);
    c.closest = answer;
    c.picture_distance = picture_distance(answer, InkGrid::of_strokes(strokes));
    c.distance = plain.score;
    if (plain.template_of.empty())
        return c; // more than one stroke more or fewer
    const StrokePairing pairing = best_aligned(ends, model, nt, plain);
    c.distance = pairing.score;

    // The nearest rival: a kanji a pupil may know, within a stroke of the
    // attempt. Not looked for when the answer itself is far off, as the shape
    // is wrong anyway. Turning the attempt onto a kanji brings it nearer by
    // at most alignment_gain, so a kanji further than that before the turn
    // cannot come near.
    const double reach = plain.score + alignment_gain;
    const double nearest = pairing.score;
    // An attempt with just the answer's strokes goes to a kanji of another
    // count only by a clear margin: a joined or split pairing is cheap.
    double rival_by_margin = std::numeric_limits<double>::infinity();
    for (int count = na - 1; count <= na + 1 && nearest <= far_threshold; ++count) {
        const double margin = count != nt && na == nt ? count_margin : 0;
        for (int other : templates_.with_count(count)) {
            if (work > WritingCheck::most_work)
                return c;
            if (other == index || !templates_.common(other))
                continue;
            const Segment *shape = templates_.fitted(other);
            // A rival of another count is not reached through strokes joined
            // or split: that cheap pairing let rare kanji veto right writing.
            const PairingRules rules{.bound = reach, .joins = count == na};
            const StrokePairing first = pair_strokes(ends.data(), na, shape, count, rules);
            ++work;
            const double worth = std::min(rival_by_margin, nearest + rival_band) - margin;
            if (first.template_of.empty() || first.score - alignment_gain >= worth)
                continue;
            const double score = best_aligned(ends, shape, count, first, rules).score;
            if (score + margin < rival_by_margin && !same_shape(model, nt, shape, count)) {
                rival_by_margin = score + margin;
                c.rival_distance = score;
                c.rival = templates_.kanji(other);
            }
        }
    }
    if (rival_by_margin < nearest)
        c.closest = c.rival;
    const bool wrong = c.closest != answer || nearest > far_threshold || c.picture_distance > picture_far;
    c.right_shape = !wrong && nearest <= stroke_threshold && c.picture_distance <= picture_threshold &&
                    rival_by_margin >= nearest + rival_band;
    c.unsure = !wrong && !c.right_shape;

    c.missing = pairing.missing;
    c.extra = pairing.extra;
    c.joined = pairing.joined;
    c.split = pairing.split >= 0 ? pairing.template_of[pairing.split] : -1;

    // The order: the answer's strokes in the order drawn against their own order.
    std::vector<int> drawn_order, drawn_as;
    for (int a = 0; a < na; ++a) {
        const int t = pairing.template_of[a];
        if (t >= 0 && (drawn_order.empty() || drawn_order.back() != t || a - 1 != pairing.split)) {
            drawn_order.push_back(t);
            drawn_as.push_back(a);
        }
    }
    std::vector<int> due = drawn_order;
    std::sort(due.begin(), due.end());
    for (size_t i = 0; i < due.size(); ++i) {
        if (drawn_order[i] != due[i]) {
            c.order_first = due[i];
            c.out_of_order = drawn_as[i];
            break;
        }
    }

    for (int a = 0; a < na; ++a) {
        const int t = pairing.template_of[a];
        if (t < 0 || t == pairing.joined || a == pairing.split || a - 1 == pairing.split)
            continue;
        const Segment &m = model[t];
        const Segment &d = ends[a];
        const double forward = length(d.start - m.start) + length(d.end - m.end);
        const double backward = length(d.start - m.end) + length(d.end - m.start);
        if (length(m.end - m.start) >= shortest_directed && forward - backward > clearly_reversed)
            c.reversed.append(t);
    }
    return c;
}

double WritingCheck::picture_distance(char32_t answer, const InkGrid &ink) const
{
    return InkGrid::chamfer(ink, InkGrid::of_glyph(answer, font_));
}

WritingCheckResult WritingCheck::check_picture(const QString &answer, const QImage &picture,
                                               const QColor &background) const
{
    WritingCheckResult result;
    result.picture_only = true;
    const QList<uint> characters = answer.toUcs4();
    const QRect box = ink_box(picture, background);
    if (box.isEmpty() || characters.isEmpty())
        return result;
    // A word stands in one line: each character gets its share of the width.
    const int k = int(characters.size());
    for (int i = 0; i < k; ++i) {
        const int left = box.left() + box.width() * i / k;
        const int right = box.left() + box.width() * (i + 1) / k;
        const QRect area(left, box.top(), std::max(1, right - left), box.height());
        CharacterCheck c;
        c.answer = characters[i];
        c.known = true;
        c.closest = c.answer;
        c.picture_distance = picture_distance(c.answer, InkGrid::of_picture(picture, background, area));
        c.unsure = c.picture_distance <= picture_far;
        result.characters.append(c);
    }
    return result;
}
