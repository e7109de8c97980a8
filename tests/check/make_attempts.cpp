// Writes the generated attempts of tests/check/fixtures from the stroke
// templates: each grade-3 kanji of the library written once as a child might
// (shaky points, bowed strokes, slanted, any size from 40 % of the board, any
// place), and the same hands in a wrong order, with a stroke left out, as a
// look-alike, and as scribbles. Each template stroke is walked along the path
// that lies on the drill font's glyph: straight, or turning a corner.
//
//   make_attempts STROKE_TABLE LIBRARY_TSV OUT_FOLDER

#include "core/dictionary.h"
#include "core/library_table.h"
#include "core/stroke_templates.h"
#include "tests/check/attempt_file.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTransform>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

constexpr double board_width = 500;
constexpr double board_height = 380;

std::mt19937 rng(20261220);
double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng); }
double normal(double sigma) { return std::normal_distribution<double>(0, sigma)(rng); }

// The glyph drawn over the template's grid, its ink box on the box of the ends.
struct Glyph {
    QImage ink;
    QTransform grid_to_image;
    bool on_ink(const QPointF &grid_point) const
    {
        const QPoint p = grid_to_image.map(grid_point).toPoint();
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                if (ink.rect().contains(p + QPoint(dx, dy)) && qGray(ink.pixel(p + QPoint(dx, dy))) > 127)
                    return true;
        return false;
    }
};

Glyph glyph_of(char32_t kanji, const std::vector<Segment> &strokes)
{
    Glyph g;
    g.ink = QImage(320, 320, QImage::Format_RGB32);
    g.ink.fill(Qt::black);
    QPainter painter(&g.ink);
    QFont font(QStringLiteral("Klee One"));
    font.setPixelSize(256);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(g.ink.rect(), Qt::AlignCenter, QString::fromUcs4(&kanji, 1));
    painter.end();
    QRect box;
    for (int y = 0; y < g.ink.height(); ++y)
        for (int x = 0; x < g.ink.width(); ++x)
            if (qGray(g.ink.pixel(x, y)) > 127)
                box |= QRect(x, y, 1, 1);
    QRectF ends;
    for (const Segment &s : strokes)
        ends |= QRectF(s.start, s.end).normalized().adjusted(-0.5, -0.5, 0.5, 0.5);
    // The glyph's ink reaches past the strokes' ends by about half a line.
    const QRectF inner = QRectF(box).adjusted(8, 8, -8, -8);
    g.grid_to_image = QTransform::fromTranslate(-ends.center().x(), -ends.center().y()) *
                      QTransform::fromScale(inner.width() / ends.width(), inner.height() / ends.height()) *
                      QTransform::fromTranslate(inner.center().x(), inner.center().y());
    return g;
}

double on_ink_share(const Glyph &g, const QList<QPointF> &corners)
{
    int on = 0, all = 0;
    for (qsizetype i = 1; i < corners.size(); ++i) {
        for (int step = 0; step <= 10; ++step, ++all)
            on += g.on_ink(corners[i - 1] + (corners[i] - corners[i - 1]) * (step / 10.0));
    }
    return double(on) / all;
}

// Straight, or across a corner where the glyph turns.
QList<QPointF> path_of(const Segment &s, const Glyph &g)
{
    QList<QPointF> best{s.start, s.end};
    double best_share = on_ink_share(g, best) + 0.15;
    for (const QPointF &corner : {QPointF(s.end.x(), s.start.y()), QPointF(s.start.x(), s.end.y())}) {
        const QList<QPointF> turned{s.start, corner, s.end};
        const double share = on_ink_share(g, turned);
        if (share > best_share) {
            best = turned;
            best_share = share;
        }
    }
    return best;
}

// A hand along the corners: ends a little off, a bow, a tremor, ~3 px steps.
struct Hand {
    QTransform grid_to_board;
    double unit; // board pixels per grid unit
};

QList<QPointF> walk(const QList<QPointF> &grid_corners, const Hand &hand)
{
    QList<QPointF> corners;
    for (const QPointF &c : grid_corners)
        corners.append(hand.grid_to_board.map(c + QPointF(normal(6), normal(6))));
    const double bow = normal(0.04);
    QList<QPointF> points;
    for (qsizetype i = 1; i < corners.size(); ++i) {
        const QPointF a = corners[i - 1], b = corners[i];
        const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
        const QPointF across = length > 0 ? QPointF(-(b.y() - a.y()), b.x() - a.x()) / length : QPointF();
        const int steps = std::max(2, int(length / 3));
        for (int s = i == 1 ? 0 : 1; s <= steps; ++s) {
            const double t = double(s) / steps;
            points.append(a + (b - a) * t + across * (bow * length * std::sin(M_PI * t)) +
                          QPointF(normal(0.6), normal(0.6)));
        }
    }
    return points;
}

Hand random_hand()
{
    const double size = uniform(0.4, 1.0) * board_height;
    const double slant = uniform(-15, 15);
    const double aspect = uniform(0.92, 1.08);
    QTransform t = QTransform::fromTranslate(-128, -128);
    t *= QTransform().rotate(slant);
    t *= QTransform::fromScale(size / 256 * aspect, size / 256 / aspect);
    return {t, size / 256};
}

// Moved to a random place where the whole attempt fits on the board.
void place_on_board(QList<QList<QPointF>> &strokes)
{
    QRectF box;
    for (const auto &stroke : strokes)
        for (const QPointF &p : stroke)
            box |= QRectF(p, QSizeF(0.01, 0.01));
    const double shrink = std::min({1.0, (board_width - 10) / box.width(), (board_height - 10) / box.height()});
    const QPointF to(uniform(5, board_width - 5 - box.width() * shrink),
                     uniform(5, board_height - 5 - box.height() * shrink));
    for (auto &stroke : strokes)
        for (QPointF &p : stroke)
            p = to + (p - box.topLeft()) * shrink;
}

struct Templates {
    StrokeTemplates table;
    QList<QList<QPointF>> write(char32_t kanji) const
    {
        const int index = table.find(kanji);
        const std::vector<Segment> strokes = table.grid_strokes(index);
        const Glyph g = glyph_of(kanji, strokes);
        const Hand hand = random_hand();
        QList<QList<QPointF>> drawn;
        for (const Segment &s : strokes)
            drawn.append(walk(path_of(s, g), hand));
        place_on_board(drawn);
        return drawn;
    }
};

QList<QList<QPointF>> scribble()
{
    QList<QList<QPointF>> drawn;
    const int count = std::uniform_int_distribution<int>(2, 12)(rng);
    for (int i = 0; i < count; ++i) {
        QList<QPointF> corners{QPointF(uniform(0, 255), uniform(0, 255))};
        const int turns = std::uniform_int_distribution<int>(1, 4)(rng);
        for (int t = 0; t < turns; ++t)
            corners.append(QPointF(uniform(0, 255), uniform(0, 255)));
        drawn.append(walk(corners, random_hand()));
    }
    // One hand for the whole scribble, like one child's.
    place_on_board(drawn);
    return drawn;
}

QString text_of(char32_t kanji) { return QString::fromUcs4(&kanji, 1); }

bool write_file(const QString &path, const QString &heading, const QList<RecordedAttempt> &attempts)
{
    QString text = heading;
    for (const RecordedAttempt &a : attempts)
        text += format_attempt(a);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.write(text.toUtf8());
    std::printf("%s: %lld attempts\n", qPrintable(path), qlonglong(attempts.size()));
    return true;
}

// Look-alikes of grade-3 kanji: the answer first, then what is written instead.
const char *const look_alikes[] = {
    "未末", "末未", "王主", "主王", "持待", "待持", "島鳥", "鳥島", "問間", "柱注", "注柱", "住注",
    "注住", "住柱", "板坂", "坂板", "暑署", "昔借", "倍部", "部倍", "運連", "速連", "由申", "申由",
    "皿血", "血皿", "宮官", "官宮", "旅族", "族旅", "返近", "意音", "港湖", "湖港", "根銀", "銀根",
    "祭際", "使便", "代伐", "役投", "投役", "式試", "級組", "深探", "陽場", "湯場", "場湯", "館官",
    "庭廷", "庫車", "号兄", "丁了", "羊洋", "洋羊", "相想", "想相", "反坂", "区医", "医区", "他地",
};

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "make_attempts STROKE_TABLE LIBRARY_TSV OUT_FOLDER\n");
        return 2;
    }
    auto table = StrokeTemplates::load(QString::fromLocal8Bit(argv[1]));
    if (!table) {
        std::fprintf(stderr, "no stroke table\n");
        return 1;
    }
    const Templates templates{*table};
    const QString out = QString::fromLocal8Bit(argv[3]);

    QList<char32_t> grade3;
    const LibraryTable library = read_library_table_file(QString::fromLocal8Bit(argv[2]));
    for (const LibrarySet &set : library.sets) {
        for (int p = 0; p < set.count; ++p) {
            for (uint c : set.problems.kotae[p].toUcs4()) {
                if (Dictionary::installed().grade(QChar(c)) == 3 && !grade3.contains(c))
                    grade3.append(c);
            }
        }
    }
    std::printf("%lld grade-3 kanji\n", qlonglong(grade3.size()));

    QList<RecordedAttempt> correct, order, missing, other, scribbles;
    for (char32_t k : grade3)
        correct.append({QStringLiteral("correct"), text_of(k), {}, templates.write(k)});

    // Wrong order: the same kanji with two strokes exchanged, or all drawn backwards.
    for (qsizetype i = 0; order.size() < 80 && i < grade3.size(); i += 2) {
        QList<QList<QPointF>> drawn = templates.write(grade3[i]);
        if (drawn.size() < 3)
            continue;
        const int first = std::uniform_int_distribution<int>(0, int(drawn.size()) - 2)(rng);
        const int second = std::uniform_int_distribution<int>(first + 1, int(drawn.size()) - 1)(rng);
        drawn.swapItemsAt(first, second);
        order.append({QStringLiteral("order"), text_of(grade3[i]), {}, drawn});
    }
    for (char32_t k : {U'川', U'三', U'州', U'皿', U'二'}) {
        QList<QList<QPointF>> drawn = templates.write(k);
        std::reverse(drawn.begin(), drawn.end());
        order.append({QStringLiteral("order"), text_of(k), {}, drawn});
    }

    // A stroke left out.
    for (qsizetype i = 1; missing.size() < 40 && i < grade3.size(); i += 5) {
        QList<QList<QPointF>> drawn = templates.write(grade3[i]);
        if (drawn.size() < 4)
            continue;
        drawn.removeAt(std::uniform_int_distribution<int>(0, int(drawn.size()) - 1)(rng));
        missing.append({QStringLiteral("missing"), text_of(grade3[i]), {}, drawn});
    }

    for (const char *pair : look_alikes) {
        const QList<uint> two = QString::fromUtf8(pair).toUcs4();
        if (table->find(two[0]) < 0 || table->find(two[1]) < 0)
            continue;
        other.append({QStringLiteral("other"), text_of(two[0]), text_of(two[1]), templates.write(two[1])});
    }
    // And kanji of about the same number of strokes that merely differ.
    for (qsizetype i = 3; other.size() < 100 && i + 1 < grade3.size(); i += 3) {
        const char32_t asked = grade3[i];
        const int n = table->stroke_count(table->find(asked));
        for (qsizetype j = i + 1; j < grade3.size(); ++j) {
            if (std::abs(table->stroke_count(table->find(grade3[j])) - n) <= 1) {
                other.append({QStringLiteral("other"), text_of(asked), text_of(grade3[j]), templates.write(grade3[j])});
                break;
            }
        }
    }

    // Scribbles, each asked as a kanji of about its number of strokes.
    while (scribbles.size() < 50) {
        const QList<QList<QPointF>> drawn = scribble();
        QList<char32_t> fitting;
        for (char32_t k : grade3)
            if (std::abs(table->stroke_count(table->find(k)) - int(drawn.size())) <= 1)
                fitting.append(k);
        if (fitting.isEmpty())
            continue;
        const char32_t asked = fitting[std::uniform_int_distribution<int>(0, int(fitting.size()) - 1)(rng)];
        scribbles.append({QStringLiteral("scribble"), text_of(asked), {}, drawn});
    }

    const QString heading = QStringLiteral("# Generated by tests/check/make_attempts.cpp from the stroke templates; "
                                           "do not edit, run it again.\n");
    bool ok = write_file(out + QStringLiteral("/correct.txt"), heading, correct);
    ok = write_file(out + QStringLiteral("/order.txt"), heading, order) && ok;
    ok = write_file(out + QStringLiteral("/missing.txt"), heading, missing) && ok;
    ok = write_file(out + QStringLiteral("/other.txt"), heading, other) && ok;
    ok = write_file(out + QStringLiteral("/scribble.txt"), heading, scribbles) && ok;
    return ok ? 0 : 1;
}
