#include "tests/check/by_eye.h"

#include <QFile>
#include <QLineF>
#include <QRectF>
#include <QStringList>
#include <cmath>
#include <random>

namespace {

constexpr double board_width = 500;
constexpr double board_height = 380;

using Corners = QList<QList<QPointF>>;

class Hand {
public:
    explicit Hand(unsigned seed) : rng_(seed) {}
    double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }

private:
    std::mt19937 rng_;
};

// The points a mouse reports along a path: about every 3 pixels.
QList<QPointF> walked(const QList<QPointF> &corners)
{
    QList<QPointF> points{corners.first()};
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QLineF line(corners[i - 1], corners[i]);
        const int steps = std::max(1, int(std::ceil(line.length() / 3)));
        for (int s = 1; s <= steps; ++s)
            points.append(line.pointAt(double(s) / steps));
    }
    return points;
}

double path_length(const QList<QPointF> &points)
{
    double sum = 0;
    for (qsizetype i = 1; i < points.size(); ++i)
        sum += QLineF(points[i - 1], points[i]).length();
    return sum;
}

// The part of a path between two shares of its length.
QList<QPointF> trimmed(const QList<QPointF> &points, double from, double to)
{
    const double whole = path_length(points);
    QList<QPointF> kept;
    double at = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (i > 0)
            at += QLineF(points[i - 1], points[i]).length();
        if (at >= from * whole && at <= to * whole)
            kept.append(points[i]);
    }
    return kept.size() >= 2 ? kept : points;
}

// Corners on 0..100 placed in a box of the board.
Corners placed(const Corners &corners, const QRectF &box)
{
    Corners out;
    for (const auto &stroke : corners) {
        QList<QPointF> points;
        for (const QPointF &p : stroke)
            points.append(box.topLeft() + QPointF(p.x() * box.width() / 100, p.y() * box.height() / 100));
        out.append(points);
    }
    return out;
}

QList<QList<QPointF>> neat(const Corners &corners, const QRectF &box)
{
    QList<QList<QPointF>> strokes;
    for (const auto &stroke : placed(corners, box))
        strokes.append(walked(stroke));
    return strokes;
}

// A child's hand: the whole slanted and squashed, each stroke longer or
// shorter, its ends pulled back, moved a little, bowed and trembling.
QList<QList<QPointF>> childlike(const Corners &corners, const QRectF &box, Hand &hand)
{
    const double slant = hand.uniform(-7, 7) * M_PI / 180;
    const double wide = hand.uniform(0.85, 1.15), tall = hand.uniform(0.85, 1.15);
    const QPointF centre(50, 50);
    QList<QList<QPointF>> strokes;
    for (const auto &stroke : corners) {
        QList<QPointF> points = walked(stroke);
        // Longer or shorter about its middle.
        const double factor = hand.uniform(0.8, 1.2);
        const QPointF middle = (stroke.first() + stroke.last()) / 2;
        for (QPointF &p : points)
            p = middle + (p - middle) * factor;
        if (hand.chance(0.4))
            points = trimmed(points, hand.uniform(0, 0.08), 1 - hand.uniform(0, 0.08));
        const QPointF offset(hand.uniform(-3, 3), hand.uniform(-3, 3));
        // Bowed to one side of the line between its ends.
        const QLineF chord(points.first(), points.last());
        const double bow = hand.uniform(-0.06, 0.06) * chord.length();
        const QPointF normal = chord.length() > 0 ? QPointF(-chord.dy(), chord.dx()) / chord.length() : QPointF();
        double tremble_x = 0, tremble_y = 0;
        for (qsizetype i = 0; i < points.size(); ++i) {
            const double t = points.size() > 1 ? double(i) / (points.size() - 1) : 0;
            tremble_x = 0.6 * tremble_x + hand.uniform(-0.5, 0.5);
            tremble_y = 0.6 * tremble_y + hand.uniform(-0.5, 0.5);
            QPointF p = points[i] + offset + normal * bow * std::sin(M_PI * t) + QPointF(tremble_x, tremble_y);
            QPointF d = p - centre;
            d = QPointF(d.x() * wide, d.y() * tall);
            p = centre + QPointF(d.x() * std::cos(slant) - d.y() * std::sin(slant),
                                 d.x() * std::sin(slant) + d.y() * std::cos(slant));
            points[i] = box.topLeft() + QPointF(p.x() * box.width() / 100, p.y() * box.height() / 100);
        }
        strokes.append(points);
    }
    return strokes;
}

// A square box for one kanji anywhere on the board, from 60 % of its height.
QRectF single_box(Hand &hand)
{
    const double side = hand.uniform(0.6, 0.92) * board_height;
    return QRectF(hand.uniform(10, board_width - side - 10), hand.uniform(10, board_height - side - 10), side, side);
}

QList<QRectF> word_boxes(int count, Hand &hand)
{
    const double side = std::min(hand.uniform(0.5, 0.6) * board_height, (board_width - 30) / count - 10);
    const double top = hand.uniform(10, board_height - side - 10);
    double left = hand.uniform(10, board_width - count * (side + 10) - 10);
    QList<QRectF> boxes;
    for (int i = 0; i < count; ++i) {
        boxes.append(QRectF(left, top + hand.uniform(-8, 8), side, side));
        left += side + hand.uniform(5, 15);
    }
    return boxes;
}

Corners scribble(int strokes, Hand &hand)
{
    Corners corners;
    for (int s = 0; s < strokes; ++s) {
        QList<QPointF> stroke;
        const int points = hand.pick(2, 5);
        for (int p = 0; p < points; ++p)
            stroke.append(QPointF(hand.uniform(0, 100), hand.uniform(0, 100)));
        corners.append(stroke);
    }
    return corners;
}

} // namespace

ByEyeCorpus read_by_eye(const QString &path, QString *error)
{
    ByEyeCorpus corpus;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = path + QStringLiteral(": cannot be read");
        return {};
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        auto fail = [&] {
            if (error)
                *error = QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(line);
            return ByEyeCorpus();
        };
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words[0] == QStringLiteral("alike")) {
            if (words.size() != 3 || !corpus.kanji.contains(words[1]) || !corpus.kanji.contains(words[2]))
                return fail();
            corpus.alike.append({words[1], words[2]});
            continue;
        }
        if (words[0] == QStringLiteral("word")) {
            if (words.size() != 2)
                return fail();
            for (const QChar c : words[1])
                if (!corpus.kanji.contains(QString(c)))
                    return fail();
            corpus.words.append(words[1]);
            continue;
        }
        if (words[0].size() != 1 || corpus.kanji.contains(words[0]))
            return fail();
        QList<QList<QPointF>> strokes{{}};
        for (qsizetype w = 1; w < words.size(); ++w) {
            if (words[w] == QStringLiteral("/")) {
                if (strokes.last().size() < 2)
                    return fail();
                strokes.append(QList<QPointF>());
                continue;
            }
            const QStringList xy = words[w].split(u',');
            bool x_ok = false, y_ok = false;
            if (xy.size() != 2)
                return fail();
            const QPointF p(xy[0].toDouble(&x_ok), xy[1].toDouble(&y_ok));
            if (!x_ok || !y_ok || p.x() < 0 || p.x() > 100 || p.y() < 0 || p.y() > 100)
                return fail();
            strokes.last().append(p);
        }
        if (strokes.last().size() < 2)
            return fail();
        corpus.kanji.insert(words[0], strokes);
        corpus.kanji_order.append(words[0]);
    }
    return corpus;
}

QList<RecordedAttempt> by_eye_attempts(const ByEyeCorpus &corpus, unsigned seed)
{
    Hand hand(seed);
    QList<RecordedAttempt> attempts;
    for (const QString &k : corpus.kanji_order) {
        const Corners &corners = corpus.kanji[k];
        attempts.append({QStringLiteral("neat"), k, k, neat(corners, single_box(hand))});
        for (int v = 0; v < child_variants; ++v)
            attempts.append({QStringLiteral("child"), k, k, childlike(corners, single_box(hand), hand)});
        if (corners.size() >= 2) {
            // Two strokes exchanged, neat otherwise.
            Corners swapped = corners;
            const int first = hand.pick(0, int(corners.size()) - 2);
            const int second = hand.pick(first + 1, int(corners.size()) - 1);
            swapped.swapItemsAt(first, second);
            attempts.append({QStringLiteral("order"), k, k, neat(swapped, single_box(hand))});
        }
    }
    for (const auto &[written, answer] : corpus.alike) {
        attempts.append({QStringLiteral("alike"), answer, written, neat(corpus.kanji[written], single_box(hand))});
        attempts.append(
            {QStringLiteral("alike"), answer, written, childlike(corpus.kanji[written], single_box(hand), hand)});
    }
    for (const QString &word : corpus.words) {
        for (const QString kind : {QStringLiteral("word"), QStringLiteral("child_word")}) {
            const QList<QRectF> boxes = word_boxes(int(word.size()), hand);
            QList<QList<QPointF>> strokes;
            for (qsizetype i = 0; i < word.size(); ++i) {
                const Corners &corners = corpus.kanji[word.mid(i, 1)];
                strokes += kind == QStringLiteral("word") ? neat(corners, boxes[i]) : childlike(corners, boxes[i], hand);
            }
            attempts.append({kind, word, word, strokes});
        }
    }
    // Scribbles asked as a kanji of about their number of strokes.
    for (int s = 0; s < 30; ++s) {
        const QString answer = corpus.kanji_order[hand.pick(0, int(corpus.kanji_order.size()) - 1)];
        const int count = std::max(2, int(corpus.kanji[answer].size()) + hand.pick(-1, 1));
        attempts.append({QStringLiteral("scribble"), answer, QString(), neat(scribble(count, hand), single_box(hand))});
    }
    return attempts;
}
