#include "windows/results/class_report.h"

#include "core/class_export.h"
#include "windows/common/fonts.h"
#include "windows/results/progress_chart.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr int dots_per_inch = 300;

qreal mm(qreal millimetres) { return millimetres * dots_per_inch / 25.4; }

class Report {
public:
    Report(QPdfWriter &writer, const QDateTime &printed) : writer_(writer), painter_(&writer), printed_(printed)
    {
        page_ = QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    }

    bool ok() const { return painter_.isActive(); }

    void class_page(const class_summary::Class &figures)
    {
        qreal y = heading(QStringLiteral("クラスのようす"));
        // Two-line headers, so that the number columns stay narrow.
        QStringList headers = class_export::column_headers();
        for (QString &header : headers)
            header.replace(u' ', u'\n');
        const qreal widths[] = {0.15, 0.07, 0.09, 0.09, 0.09, 0.09, 0.42};
        // A class of any usual size on one page, the kanji boxes below it.
        const qreal below = mm(50);
        const qreal row = std::clamp((page_.bottom() - y - below) / (figures.learners.size() + 2), mm(4.5), mm(7));
        const auto draw_row = [&](const QStringList &cells, bool head, bool shaded) {
            const qreal height = head ? row * 1.6 : row;
            qreal x = page_.left();
            if (head || shaded)
                painter_.fillRect(QRectF(x, y, page_.width(), height),
                                  head ? QColor(0x00, 0xFF, 0xFF) : QColor(0xFF, 0xFF, 0xC0));
            for (int c = 0; c < cells.size(); ++c) {
                const QRectF cell(x, y, page_.width() * widths[c], height);
                painter_.setPen(QColor(0x80, 0x80, 0x80));
                painter_.drawRect(cell);
                painter_.setPen(Qt::black);
                const bool number = c > 0 && c < cells.size() - 1;
                painter_.drawText(cell.adjusted(mm(1), 0, -mm(1), 0),
                                  (head ? Qt::AlignHCenter : number ? Qt::AlignRight : Qt::AlignLeft)
                                      | Qt::AlignVCenter,
                                  cells[c]);
                x += cell.width();
            }
            y += height;
        };
        painter_.setFont(make_font(p_gothic, 9));
        draw_row(headers, true, false);
        for (const class_summary::Learner &learner : figures.learners) {
            if (y + row > page_.bottom()) {
                new_page();
                y = heading(QStringLiteral("クラスのようす（つづき）"));
                painter_.setFont(make_font(p_gothic, 9));
                draw_row(headers, true, false);
            }
            draw_row(class_export::row_cells(learner), false, learner.everyone);
        }
        if (y + below > page_.bottom()) {
            new_page();
            y = heading(QStringLiteral("クラスのようす（つづき）"));
        }
        y += mm(8);
        painter_.setFont(make_font(p_gothic, 12, true));
        painter_.drawText(QPointF(page_.left(), y), QStringLiteral("クラスでよくまちがえる漢字"));
        y += mm(4);
        missed_kanji(figures.most_missed, y, class_summary::class_missed_count);
    }

    void learner_page(const class_summary::Learner &learner)
    {
        new_page();
        qreal y = heading(learner.everyone ? QStringLiteral("みんなの せいせき")
                                           : learner.name + QStringLiteral(" さんの せいせき"));
        painter_.setFont(make_font(p_gothic, 12));
        const QFontMetricsF metrics(painter_.font());
        const auto text_line = [&](const QString &text) {
            y += metrics.height() * 1.3;
            painter_.drawText(QPointF(page_.left(), y), text);
        };
        text_line(QStringLiteral("がくしゅうした回数：%1回").arg(learner.drills));
        for (const auto &[word, mode] : {std::pair{QStringLiteral("よみ"), &learner.reading},
                                         std::pair{QStringLiteral("かき"), &learner.writing}})
            text_line(mode->drills == 0
                          ? QStringLiteral("%1：まだ していません").arg(word)
                          : QStringLiteral("%1：%2回　さいご %3点　へいきん %4点")
                                .arg(word)
                                .arg(mode->drills)
                                .arg(*mode->last)
                                .arg(QString::number(*mode->average, 'f', 1)));
        y += mm(8);
        painter_.setFont(make_font(p_gothic, 12, true));
        painter_.drawText(QPointF(page_.left(), y), QStringLiteral("とくてんの うつりかわり"));
        y += mm(3);
        painter_.setFont(make_font(p_gothic, 10));
        const QRectF chart(page_.left(), y, page_.width(), mm(85));
        draw_progress(painter_, chart, learner.progress);
        painter_.setPen(QColor(0x80, 0x80, 0x80));
        painter_.drawRect(chart);
        y = chart.bottom() + mm(14);
        painter_.setPen(Qt::black);
        painter_.setFont(make_font(p_gothic, 12, true));
        painter_.drawText(QPointF(page_.left(), y), QStringLiteral("よくまちがえる漢字"));
        y += mm(4);
        missed_kanji(learner.most_missed, y, 5);
    }

private:
    void new_page() { writer_.newPage(); }

    // The title line and the date; the y below them.
    qreal heading(const QString &title)
    {
        painter_.setPen(Qt::black);
        painter_.setFont(make_font(p_gothic, 18, true));
        const QFontMetricsF metrics(painter_.font());
        painter_.drawText(QPointF(page_.left(), page_.top() + metrics.ascent()), title);
        painter_.setFont(make_font(p_gothic, 10));
        painter_.drawText(QRectF(page_.left(), page_.top(), page_.width(), metrics.height()),
                          Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("ふでまる　") + printed_.toString(QStringLiteral("yyyy年M月d日")));
        const qreal below = page_.top() + metrics.height() + mm(2);
        painter_.setPen(QPen(QColor(0x00, 0x80, 0x00), mm(0.6)));
        painter_.drawLine(QPointF(page_.left(), below), QPointF(page_.right(), below));
        painter_.setPen(Qt::black);
        return below + mm(5);
    }

    // Boxes of large kanji with their misses below, in one row.
    void missed_kanji(const QList<class_summary::KanjiCount> &counts, qreal y, int places)
    {
        if (counts.isEmpty()) {
            painter_.setFont(make_font(p_gothic, 11));
            painter_.drawText(QPointF(page_.left(), y + mm(6)), QStringLiteral("まだ ありません"));
            return;
        }
        const qreal box = std::min(mm(30), page_.width() / places);
        for (int k = 0; k < counts.size(); ++k) {
            const QRectF cell(page_.left() + k * box, y, box - mm(2), (box - mm(2)) * 1.3);
            painter_.setPen(QColor(0x80, 0x80, 0x80));
            painter_.drawRect(cell);
            painter_.setPen(Qt::black);
            // The kanji as large as its part of the box takes, the misses below.
            const QRectF top = cell.adjusted(0, 0, 0, -cell.height() * 0.3);
            QFont face = make_font(p_gothic, 10);
            face.setPixelSize(static_cast<int>(top.height() * 0.8 / std::max<qsizetype>(1, counts[k].kanji.size())));
            painter_.setFont(face);
            painter_.drawText(top, Qt::AlignCenter, counts[k].kanji);
            painter_.setFont(make_font(p_gothic, 10));
            painter_.drawText(cell.adjusted(0, cell.height() * 0.7, 0, 0), Qt::AlignCenter,
                              QStringLiteral("%1回").arg(counts[k].misses));
        }
    }

    QPdfWriter &writer_;
    QPainter painter_;
    QDateTime printed_;
    QRectF page_;
};

} // namespace

bool write_class_report(const QString &path, const class_summary::Class &figures, const QDateTime &printed)
{
    // Into a temporary file first, so that a failed write keeps an older report.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("クラスのようす"));
        writer.setCreator(QStringLiteral("ふでまる"));
        writer.setResolution(dots_per_inch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        Report report(writer, printed);
        if (!report.ok()) {
            file.cancelWriting();
            return false;
        }
        report.class_page(figures);
        for (const class_summary::Learner &learner : figures.learners)
            report.learner_page(learner);
    }
    return file.flush() && file.commit();
}
