#include "core/picture_gate.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int margin = 2;
// The grid's line: about as thick as the drill font's strokes on the grid.
constexpr double line_width = 3;

bool is_ink(QRgb pixel, const QColor &background)
{
    const int difference = std::abs(qRed(pixel) - background.red()) + std::abs(qGreen(pixel) - background.green()) +
                           std::abs(qBlue(pixel) - background.blue());
    return difference > 96;
}

// Distances to the nearest ink, in grid steps (3-4 chamfer weights).
std::vector<double> distances_to(const std::vector<unsigned char> &ink)
{
    const int n = InkGrid::side;
    constexpr double far = 1e9;
    std::vector<double> d(n * n);
    for (int i = 0; i < n * n; ++i)
        d[i] = ink[i] ? 0 : far;
    auto relax = [&](int x, int y, int dx, int dy, double step) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && nx < n && ny >= 0 && ny < n)
            d[y * n + x] = std::min(d[y * n + x], d[ny * n + nx] + step);
    };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            relax(x, y, -1, 0, 1);
            relax(x, y, 0, -1, 1);
            relax(x, y, -1, -1, std::sqrt(2.0));
            relax(x, y, 1, -1, std::sqrt(2.0));
        }
    }
    for (int y = n - 1; y >= 0; --y) {
        for (int x = n - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 1);
            relax(x, y, 0, 1, 1);
            relax(x, y, 1, 1, std::sqrt(2.0));
            relax(x, y, -1, 1, std::sqrt(2.0));
        }
    }
    return d;
}

// Ink with no counterpart running its way counts as this far off.
constexpr double farthest = InkGrid::side / 4.0;

// Where the box lands on the grid: centred, longer side to the grid less its margins.
QTransform onto_grid(const QRectF &box)
{
    const double room = InkGrid::side - 2 * margin;
    const double scale = room / std::max({box.width(), box.height(), 1e-6});
    QTransform t;
    t.translate(InkGrid::side / 2.0, InkGrid::side / 2.0);
    t.scale(scale, scale);
    t.translate(-box.center().x(), -box.center().y());
    return t;
}

} // namespace

InkGrid InkGrid::of_image(const QImage &image)
{
    std::vector<bool> ink(side * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            ink[y * side + x] = qGray(image.pixel(x, y)) > 63;
    }
    // Each ink point takes the directions along which the ink runs furthest
    // through it: along a stroke, not across it, however thick the line.
    static constexpr int steps[4][2] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}};
    InkGrid grid;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            if (!ink[y * side + x])
                continue;
            std::array<int, 4> run{};
            for (int d = 0; d < 4; ++d) {
                for (int sign : {1, -1}) {
                    int nx = x + sign * steps[d][0], ny = y + sign * steps[d][1];
                    while (nx >= 0 && nx < side && ny >= 0 && ny < side && ink[ny * side + nx]) {
                        ++run[d];
                        nx += sign * steps[d][0];
                        ny += sign * steps[d][1];
                    }
                }
            }
            const int longest = *std::max_element(run.begin(), run.end());
            unsigned char directions = 0;
            for (int d = 0; d < 4; ++d) {
                if (run[d] * 4 >= longest * 3)
                    directions |= 1 << d;
            }
            grid.ink_[y * side + x] = directions;
            ++grid.count_;
        }
    }
    return grid;
}

InkGrid InkGrid::of_strokes(const QList<QList<QPointF>> &strokes)
{
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const QList<QPointF> &stroke : strokes) {
        for (const QPointF &p : stroke) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    }
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::black);
    if (left > right)
        return of_image(image);
    const QRectF box(QPointF(left, top), QPointF(right, bottom));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, line_width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QTransform t = onto_grid(box);
    for (const QList<QPointF> &stroke : strokes) {
        if (stroke.size() == 1)
            painter.drawPoint(t.map(stroke.first()));
        for (qsizetype i = 1; i < stroke.size(); ++i)
            painter.drawLine(t.map(stroke[i - 1]), t.map(stroke[i]));
    }
    painter.end();
    return of_image(image);
}

InkGrid InkGrid::of_picture(const QImage &picture, const QColor &background, const QRect &area)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            if (is_ink(line[x], background))
                box |= QRect(x, y, 1, 1);
        }
    }
    QImage mask(source.size(), QImage::Format_Grayscale8);
    mask.fill(Qt::black);
    for (int y = box.top(); y <= box.bottom() && !box.isEmpty(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uchar *out = mask.scanLine(y);
        for (int x = box.left(); x <= box.right(); ++x)
            out[x] = is_ink(line[x], background) ? 255 : 0;
    }
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::black);
    if (!box.isEmpty()) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setTransform(onto_grid(QRectF(box)));
        painter.drawImage(QRectF(box), mask, QRectF(box));
    }
    return of_image(image);
}

InkGrid InkGrid::of_glyph(char32_t character, const QFont &font)
{
    // The same few answers are drawn again and again in a drill.
    static QHash<QString, InkGrid> drawn;
    const QString key = font.family() + QString::number(font.weight()) + QString::number(font.italic()) +
                        QString::fromUcs4(&character, 1);
    if (const auto at = drawn.constFind(key); at != drawn.constEnd())
        return *at;
    if (drawn.size() >= 256)
        drawn.clear();
    // Drawn large, then brought down to the grid like a picture.
    QFont big(font);
    big.setPixelSize(160);
    const QString text = QString::fromUcs4(&character, 1);
    QImage picture(224, 224, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setFont(big);
    painter.setPen(Qt::white);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    painter.end();
    return *drawn.insert(key, of_picture(picture, Qt::black, picture.rect()));
}

double InkGrid::chamfer(const InkGrid &a, const InkGrid &b)
{
    if (a.empty() || b.empty())
        return 1;
    // To the nearest ink that runs the same way: three lying strokes are far
    // from three standing ones, however close their points.
    auto one_way = [](const InkGrid &from, const InkGrid &to) {
        std::array<std::vector<double>, 4> nearest;
        for (int d = 0; d < 4; ++d) {
            std::vector<unsigned char> runs_so(to.ink_.size());
            for (size_t i = 0; i < runs_so.size(); ++i)
                runs_so[i] = (to.ink_[i] >> d) & 1;
            nearest[d] = distances_to(runs_so);
        }
        double sum = 0;
        for (size_t i = 0; i < from.ink_.size(); ++i) {
            if (!from.ink_[i])
                continue;
            double least = farthest;
            for (int d = 0; d < 4; ++d) {
                if ((from.ink_[i] >> d) & 1)
                    least = std::min(least, nearest[d][i]);
            }
            sum += least;
        }
        return sum / from.count_;
    };
    return std::max(one_way(a, b), one_way(b, a)) / side;
}

QRect ink_box(const QImage &picture, const QColor &background)
{
    const QImage source = picture.convertToFormat(QImage::Format_RGB32);
    QRect box;
    for (int y = 0; y < source.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (is_ink(line[x], background))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
