#include "core/stroke_match.h"

#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The charges, in the units of one stroke's distance (both ends).
constexpr double missing_charge = 0.45;
constexpr double extra_charge = 0.45;
constexpr double joined_charge = 0.15;
constexpr double split_charge = 0.15;

constexpr int most = most_paired_strokes + 1;
constexpr double largest_turn = 20 * M_PI / 180;
constexpr double infinite = std::numeric_limits<double>::infinity();

// std::hypot is exact and many times slower; this runs millions of times a check.
double length(const QPointF &p) { return std::sqrt(p.x() * p.x() + p.y() * p.y()); }

Segment joined(const Segment &first, const Segment &second) { return {first.start, second.end}; }

// How far an end is off, with the part along the stroke weighted (see
// StrokeWeights).
double end_off(const QPointF &drawn, const QPointF &model, const QPointF &along, double weight)
{
    const QPointF d = drawn - model;
    const double on = (d.x() * along.x() + d.y() * along.y()) * weight;
    const double across = d.x() * along.y() - d.y() * along.x();
    return std::sqrt(on * on + across * across);
}

QPointF unit(const Segment &t)
{
    const QPointF d = t.end - t.start;
    const double l = length(d);
    return l > 1e-9 ? d / l : QPointF();
}

// The model's direction u is worked out once per model stroke.
double forward(const Segment &a, const Segment &t, const QPointF &u, double weight)
{
    return end_off(a.start, t.start, u, weight) + end_off(a.end, t.end, u, weight);
}
double backward(const Segment &a, const Segment &t, const QPointF &u, double weight)
{
    return end_off(a.start, t.end, u, weight) + end_off(a.end, t.start, u, weight);
}

struct Square {
    int n = 0;
    std::array<double, most * most> cost;
    double &at(int row, int column) { return cost[row * most + column]; }
    double at(int row, int column) const { return cost[row * most + column]; }

    // The sum of each row's least cost, or of each column's: no assignment
    // costs less than either.
    double least() const
    {
        double rows = 0;
        std::array<double, most> columns;
        columns.fill(infinite);
        for (int r = 0; r < n; ++r) {
            double row = infinite;
            for (int c = 0; c < n; ++c) {
                const double v = cost[r * most + c];
                row = std::min(row, v);
                columns[c] = std::min(columns[c], v);
            }
            rows += row;
        }
        double sum_columns = 0;
        for (int c = 0; c < n; ++c)
            sum_columns += columns[c];
        return std::max(rows, sum_columns);
    }
};

// Least-cost assignment of rows to columns (Hungarian method with potentials);
// column_of[row] receives the row's column.
double assign(const Square &m, std::array<int, most> &column_of)
{
    const int n = m.n;
    std::array<double, most + 1> u{}, v{}, least;
    std::array<int, most + 1> row_of{}, way{};
    std::array<bool, most + 1> used;
    for (int i = 1; i <= n; ++i) {
        row_of[0] = i;
        int j0 = 0;
        least.fill(infinite);
        used.fill(false);
        do {
            used[j0] = true;
            const int i0 = row_of[j0];
            double delta = infinite;
            int j1 = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const double reduced = m.at(i0 - 1, j - 1) - u[i0] - v[j];
                if (reduced < least[j]) {
                    least[j] = reduced;
                    way[j] = j0;
                }
                if (least[j] < delta) {
                    delta = least[j];
                    j1 = j;
                }
            }
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    u[row_of[j]] += delta;
                    v[j] -= delta;
                } else {
                    least[j] -= delta;
                }
            }
            j0 = j1;
        } while (row_of[j0] != 0);
        do {
            const int j1 = way[j0];
            row_of[j0] = row_of[j1];
            j0 = j1;
        } while (j0 != 0);
    }
    double total = 0;
    for (int j = 1; j <= n; ++j) {
        column_of[row_of[j] - 1] = j - 1;
        total += m.at(row_of[j] - 1, j - 1);
    }
    return total;
}

} // namespace

StrokePairing pair_strokes(const Segment *attempt, int na, const Segment *strokes, int nt, const PairingRules &rules)
{
    const double along = rules.along;
    const double bound = rules.bound;
    StrokePairing best;
    if (na == 0 || nt == 0 || std::abs(na - nt) > 1 || na > most_paired_strokes || nt > most_paired_strokes)
        return best;
    const int n = std::max(na, nt);
    // Totals are compared against the bound as sums.
    double limit = bound * n;
    const double fewer = rules.joins ? std::min(missing_charge, joined_charge) : missing_charge;
    const double more = rules.joins ? std::min(extra_charge, split_charge) : extra_charge;
    const double least_charge = na < nt ? fewer : na > nt ? more : 0.0;

    // A cheap floor first: no pairing of two strokes costs less than the
    // distance between their middles (times the lesser weight, twice, as
    // each end counts), and most kanji are turned away on it alone.
    {
        auto middle = [](const Segment &s) { return (s.start + s.end) / 2; };
        auto nearest = [&](const QPointF &p, const Segment *other, int count) {
            double least = infinite;
            for (int i = 0; i < count; ++i) {
                const QPointF d = p - middle(other[i]);
                least = std::min(least, d.x() * d.x() + d.y() * d.y());
            }
            for (int i = 0; rules.joins && na != nt && i + 1 < count; ++i) {
                const QPointF d = p - middle(joined(other[i], other[i + 1]));
                least = std::min(least, d.x() * d.x() + d.y() * d.y());
            }
            return std::sqrt(least);
        };
        const double factor = 2 * std::min(along, 1.0);
        double floor = least_charge;
        for (int i = 0; i < std::min(na, nt) && floor < limit; ++i)
            floor += factor * (na <= nt ? nearest(middle(attempt[i]), strokes, nt)
                                        : nearest(middle(strokes[i]), attempt, na));
        if (floor >= limit)
            return best;
    }

    std::array<QPointF, most> direction, joined_direction;
    for (int t = 0; t < nt; ++t) {
        direction[t] = unit(strokes[t]);
        if (t + 1 < nt)
            joined_direction[t] = unit(joined(strokes[t], strokes[t + 1]));
    }
    auto distance = [along](const Segment &a, const Segment &t, const QPointF &u) {
        return std::min(forward(a, t, u, along), backward(a, t, u, along));
    };

    // Every distance once: attempt stroke to template stroke, and to two
    // template strokes in a row joined (or two attempt strokes joined).
    // Each attempt stroke (or, with one more, each template stroke) pairs with
    // one of these at the least, so their sum soon shows a kanji that cannot
    // come near: most do not get further than a few rows.
    Square plain, to_joined, from_joined;
    double least_sum = least_charge;
    if (na <= nt) {
        for (int a = 0; a < na; ++a) {
            double row = infinite;
            for (int t = 0; t < nt; ++t)
                row = std::min(row, plain.at(a, t) = distance(attempt[a], strokes[t], direction[t]));
            for (int k = 0; rules.joins && na < nt && k + 1 < nt; ++k)
                row = std::min(row, to_joined.at(a, k) = distance(attempt[a], joined(strokes[k], strokes[k + 1]),
                                                                   joined_direction[k]));
            least_sum += row;
            if (least_sum >= limit)
                return best;
        }
    } else {
        for (int t = 0; t < nt; ++t) {
            double column = infinite;
            for (int a = 0; a < na; ++a)
                column = std::min(column, plain.at(a, t) = distance(attempt[a], strokes[t], direction[t]));
            for (int k = 0; rules.joins && k + 1 < na; ++k)
                column = std::min(column, from_joined.at(k, t) = distance(joined(attempt[k], attempt[k + 1]),
                                                                          strokes[t], direction[t]));
            least_sum += column;
            if (least_sum >= limit)
                return best;
        }
    }

    Square m;
    std::array<int, most> column_of;
    auto try_square = [&](double charge, auto &&fill, auto &&record) {
        fill(m);
        if (m.least() + charge >= limit)
            return;
        const double total = assign(m, column_of) + charge;
        if (total >= limit || total / n >= best.score)
            return;
        best = StrokePairing();
        best.score = total / n;
        best.template_of.assign(na, -1);
        best.reversed.assign(na, false);
        record();
        limit = std::min(limit, total);
    };
    auto mark = [&](int a, int t, const Segment &drawn, const Segment &model) {
        best.template_of[a] = t;
        const QPointF u = unit(model);
        best.reversed[a] = backward(drawn, model, u, along) < forward(drawn, model, u, along);
    };

    if (na == nt) {
        plain.n = n;
        try_square(
            0, [&](Square &s) { s = plain; },
            [&] {
                for (int a = 0; a < na; ++a)
                    mark(a, column_of[a], attempt[a], strokes[column_of[a]]);
            });
        return best;
    }

    if (na < nt) {
        // A stroke left out: a row of its own takes it at the charge.
        try_square(
            missing_charge,
            [&](Square &s) {
                s = plain;
                s.n = n;
                for (int t = 0; t < nt; ++t)
                    s.at(na, t) = 0;
            },
            [&] {
                for (int a = 0; a < na; ++a)
                    mark(a, column_of[a], attempt[a], strokes[column_of[a]]);
                best.missing = column_of[na];
            });
        // Two strokes in a row drawn as one: from the first's start to the second's end.
        const double least_joined = least_sum - fewer + joined_charge;
        for (int k = 0; rules.joins && k + 1 < nt && least_joined < limit; ++k) {
            try_square(
                joined_charge,
                [&](Square &s) {
                    s.n = na;
                    for (int a = 0; a < na; ++a) {
                        int column = 0;
                        for (int t = 0; t < nt; ++t) {
                            if (t != k + 1)
                                s.at(a, column++) = t == k ? to_joined.at(a, k) : plain.at(a, t);
                        }
                    }
                },
                [&] {
                    for (int a = 0; a < na; ++a) {
                        const int t = column_of[a] <= k ? column_of[a] : column_of[a] + 1;
                        mark(a, t, attempt[a], t == k ? joined(strokes[k], strokes[k + 1]) : strokes[t]);
                    }
                    best.joined = k;
                });
        }
        return best;
    }

    // One stroke more: a column of its own takes it at the charge.
    try_square(
        extra_charge,
        [&](Square &s) {
            s = plain;
            s.n = n;
            for (int a = 0; a < na; ++a)
                s.at(a, nt) = 0;
        },
        [&] {
            for (int a = 0; a < na; ++a) {
                if (column_of[a] < nt)
                    mark(a, column_of[a], attempt[a], strokes[column_of[a]]);
                else
                    best.extra = a;
            }
        });
    // One stroke drawn as two in a row.
    const double least_split = least_sum - more + split_charge;
    for (int k = 0; rules.joins && k + 1 < na && least_split < limit; ++k) {
        try_square(
            split_charge,
            [&](Square &s) {
                s.n = nt;
                int row = 0;
                for (int a = 0; a < na; ++a) {
                    if (a == k + 1)
                        continue;
                    for (int t = 0; t < nt; ++t)
                        s.at(row, t) = a == k ? from_joined.at(k, t) : plain.at(a, t);
                    ++row;
                }
            },
            [&] {
                for (int row = 0; row < nt; ++row) {
                    const int a = row <= k ? row : row + 1;
                    const Segment drawn = a == k ? joined(attempt[k], attempt[k + 1]) : attempt[a];
                    mark(a, column_of[row], drawn, strokes[column_of[row]]);
                }
                best.template_of[k + 1] = best.template_of[k];
                best.reversed[k + 1] = best.reversed[k];
                best.split = k;
            });
    }
    return best;
}

std::vector<Segment> aligned(const Segment *attempt, int na, const Segment *strokes, const StrokePairing &pairing)
{
    std::vector<QPointF> from, to;
    for (int a = 0; a < na && a < int(pairing.template_of.size()); ++a) {
        const int t = pairing.template_of[a];
        if (t < 0 || a == pairing.split || a - 1 == pairing.split)
            continue;
        const Segment model = t == pairing.joined ? joined(strokes[t], strokes[t + 1]) : strokes[t];
        from.push_back(attempt[a].start);
        from.push_back(attempt[a].end);
        to.push_back(pairing.reversed[a] ? model.end : model.start);
        to.push_back(pairing.reversed[a] ? model.start : model.end);
    }
    std::vector<Segment> moved(attempt, attempt + na);
    if (from.size() < 4)
        return moved;
    // Least-squares similarity (turn, scale, shift) of the paired ends.
    QPointF centre_from, centre_to;
    for (size_t i = 0; i < from.size(); ++i) {
        centre_from += from[i];
        centre_to += to[i];
    }
    centre_from /= double(from.size());
    centre_to /= double(from.size());
    double dot = 0, cross = 0, spread = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const QPointF p = from[i] - centre_from, q = to[i] - centre_to;
        dot += p.x() * q.x() + p.y() * q.y();
        cross += p.x() * q.y() - p.y() * q.x();
        spread += p.x() * p.x() + p.y() * p.y();
    }
    if (spread <= 0)
        return moved;
    // Within what a slanted or cramped hand does; more would bend any shape into any other.
    const double turn = std::clamp(std::atan2(cross, dot), -largest_turn, largest_turn);
    const double scale = std::clamp(std::hypot(dot, cross) / spread, 0.8, 1.25);
    const double c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    auto move = [&](const QPointF &p) {
        const QPointF d = p - centre_from;
        return centre_to + QPointF(c * d.x() - s * d.y(), s * d.x() + c * d.y());
    };
    // Then wider or narrower, taller or shorter, as children write.
    double xx = 0, xq = 0, yy = 0, yq = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const QPointF p = move(from[i]) - centre_to, q = to[i] - centre_to;
        xx += p.x() * p.x();
        xq += p.x() * q.x();
        yy += p.y() * p.y();
        yq += p.y() * q.y();
    }
    const double wide = xx > 0 ? std::clamp(xq / xx, 0.8, 1.25) : 1;
    const double tall = yy > 0 ? std::clamp(yq / yy, 0.8, 1.25) : 1;
    auto stretch = [&](const QPointF &p) {
        const QPointF d = move(p) - centre_to;
        return centre_to + QPointF(d.x() * wide, d.y() * tall);
    };
    for (Segment &segment : moved) {
        segment.start = stretch(segment.start);
        segment.end = stretch(segment.end);
    }
    return moved;
}
