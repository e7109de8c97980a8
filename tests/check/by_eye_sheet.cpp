// Draws the attempts of the by-eye corpus on a sheet, each with its stroke
// numbers and the check's finding, to look at by eye (tests/check/by_eye).
//
//   by_eye_sheet STROKE_TABLE CORPUS KIND OUT.png

#include "core/stroke_templates.h"
#include "core/writing_check.h"
#include "tests/check/by_eye.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "by_eye_sheet STROKE_TABLE CORPUS KIND OUT.png\n");
        return 2;
    }
    const auto templates = StrokeTemplates::load(QString::fromLocal8Bit(argv[1]));
    QString error;
    const ByEyeCorpus corpus = read_by_eye(QString::fromLocal8Bit(argv[2]), &error);
    if (!templates || !error.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(error.isEmpty() ? QStringLiteral("no stroke table") : error));
        return 1;
    }
    const WritingCheck check(*templates, QFont(QStringLiteral("Klee One")));
    QList<RecordedAttempt> shown;
    for (const RecordedAttempt &a : by_eye_attempts(corpus))
        if (a.kind == QString::fromLocal8Bit(argv[3]))
            shown.append(a);
    constexpr int columns = 8, cell_w = 250, cell_h = 210;
    QImage sheet(columns * cell_w, int((shown.size() + columns - 1) / columns) * cell_h, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const RecordedAttempt &a = shown[i];
        painter.save();
        painter.translate((i % columns) * cell_w, (i / columns) * cell_h);
        painter.setPen(Qt::lightGray);
        painter.drawRect(0, 0, 250, 190);
        painter.scale(0.5, 0.5);
        for (qsizetype s = 0; s < a.strokes.size(); ++s) {
            painter.setPen(QPen(QColor::fromHsv(int(s * 47 % 360), 255, 180), 5, Qt::SolidLine, Qt::RoundCap));
            const auto &stroke = a.strokes[s];
            for (qsizetype p = 1; p < stroke.size(); ++p)
                painter.drawLine(stroke[p - 1], stroke[p]);
            painter.setPen(Qt::black);
            painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 14));
            painter.drawText(stroke.first() + QPointF(-18, -4), QString::number(s + 1));
        }
        painter.restore();
        const WritingCheckResult result = check.check(a.answer, a.strokes);
        const CharacterCheck first = result.characters.value(0);
        painter.setPen(Qt::black);
        painter.setFont(QFont(QStringLiteral("Noto Sans CJK JP"), 10));
        painter.drawText(QRect((i % columns) * cell_w, (i / columns) * cell_h + 190, cell_w, 20), Qt::AlignLeft,
                         QStringLiteral("%1 for %2: %3 d%4 p%5 %6")
                             .arg(a.written, a.answer)
                             .arg(int(result.finding()))
                             .arg(first.distance, 0, 'f', 3)
                             .arg(first.picture_distance, 0, 'f', 3)
                             .arg(QString::fromUcs4(&first.closest, first.closest ? 1 : 0)));
    }
    painter.end();
    return sheet.save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
}
