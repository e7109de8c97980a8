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

constexpr int pdf_dots_per_inch = 300;

class Report {
public:
    Report(QPagedPaintDevice &device, const class_summary::Class &figures, const QDateTime &printed,
           const QString &class_name)
        : device_(device), painter_(&device), figures_(figures), printed_(printed), class_name_(class_name),
          dots_per_inch_(device.logicalDpiY())
    {
        page_ = QRectF(QPointF(0, 0), QSizeF(device.width(), device.height()));
    }

    bool ok() const { return painter_.isActive(); }

    void class_page()
    {
        qreal y = heading(QStringLiteral("クラスのようす"));
        const QStringList headers = class_export::two_line_headers();
        const qreal widths[] = {0.115, 0.045, 0.125, 0.065, 0.065, 0.065, 0.065, 0.2275, 0.2275};
        // A class of any usual size on one page, the kanji boxes below it.
        const qreal below = mm(75);
        const qreal row = std::clamp((page_.bottom() - y - below) / (figures_.learners.size() + 2), mm(4.5), mm(7));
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
                const bool number = c > 0 && c < first_kanji_column;
                painter_.drawText(cell.adjusted(mm(1), 0, -mm(1), 0),
                                  (head ? Qt::AlignHCenter : number ? Qt::AlignRight : Qt::AlignLeft)
                                      | Qt::AlignVCenter,
                                  cells[c]);
                x += cell.width();
            }
            y += height;
        };
        painter_.setFont(make_font(p_gothic, 8));
        draw_row(headers, true, false);
        for (const class_summary::Learner &learner : figures_.learners) {
            if (y + row > page_.bottom()) {
                y = next_page(QStringLiteral("クラスのようす（つづき）"));
                painter_.setFont(make_font(p_gothic, 8));
                draw_row(headers, true, false);
            }
            // On paper the four most missed kanji fit a column; the learner's page has five.
            QStringList cells = class_export::row_cells(learner);
            cells[first_kanji_column] = class_export::kanji_counts(learner.reading_missed.mid(0, 4));
            cells[first_kanji_column + 1] = class_export::kanji_counts(learner.writing_missed.mid(0, 4));
            draw_row(cells, false, learner.everyone);
        }
        if (y + below > page_.bottom())
            y = next_page(QStringLiteral("クラスのようす（つづき）"));
        y += mm(6);
        y = missed_kanji(QStringLiteral("クラスでよみをまちがえる漢字"), figures_.reading_missed, y,
                         class_summary::class_missed_count);
        y = missed_kanji(QStringLiteral("クラスでかきをまちがえる漢字"), figures_.writing_missed, y,
                         class_summary::class_missed_count);
    }

    void learner_page(const class_summary::Learner &learner)
    {
        const QString title = learner.everyone ? QStringLiteral("みんなの せいせき")
                                               : learner.name + QStringLiteral(" さんの せいせき");
        qreal y = next_page(title);
        painter_.setFont(make_font(p_gothic, 11));
        const QFontMetricsF metrics(painter_.font());
        const auto text_line = [&](const QString &text) {
            y += metrics.height() * 1.3;
            painter_.drawText(QPointF(page_.left(), y), text);
        };
        text_line(QStringLiteral("がくしゅうした回数：%1回　さいごに した日：%2")
                      .arg(learner.drills)
                      .arg(learner.last_day.isValid() ? class_export::day_text(learner.last_day)
                                                      : QStringLiteral("まだ していません")));
        for (const auto &[word, mode] : {std::pair{QStringLiteral("よみ"), &learner.reading},
                                         std::pair{QStringLiteral("かき"), &learner.writing}})
            text_line(mode->drills == 0
                          ? QStringLiteral("%1：まだ していません").arg(word)
                          : QStringLiteral("%1：%2回　さいご %3点　へいきん %4点")
                                .arg(word)
                                .arg(mode->drills)
                                .arg(*mode->last)
                                .arg(QString::number(*mode->average, 'f', 1)));
        y += mm(6);
        painter_.setFont(make_font(p_gothic, 12, true));
        painter_.drawText(QPointF(page_.left(), y), QStringLiteral("とくてんの うつりかわり"));
        y += mm(3);
        painter_.setFont(make_font(p_gothic, 9));
        const QRectF chart(page_.left(), y, page_.width(), mm(60));
        draw_progress(painter_, chart, learner.progress);
        painter_.setPen(QColor(0x80, 0x80, 0x80));
        painter_.drawRect(chart);
        painter_.setPen(Qt::black);
        y = chart.bottom() + mm(4);
        y = missed_kanji(QStringLiteral("よみで まちがえる漢字"), learner.reading_missed, y,
                         class_summary::learner_missed_count * 2);
        y = missed_kanji(QStringLiteral("かきで まちがえる漢字"), learner.writing_missed, y,
                         class_summary::learner_missed_count * 2);
        drills(title, learner.period_drills, y);
    }

private:
    static constexpr int first_kanji_column = 7;

    qreal mm(qreal millimetres) const { return millimetres * dots_per_inch_ / 25.4; }

    qreal next_page(const QString &title)
    {
        device_.newPage();
        return heading(title);
    }

    // The title line, the class, the period and the date; the y below them.
    qreal heading(const QString &title)
    {
        painter_.setPen(Qt::black);
        painter_.setFont(make_font(p_gothic, 18, true));
        const QFontMetricsF metrics(painter_.font());
        painter_.drawText(QPointF(page_.left(), page_.top() + metrics.ascent()), title);
        painter_.setFont(make_font(p_gothic, 10));
        const QFontMetricsF small(painter_.font());
        const QRectF top(page_.left(), page_.top(), page_.width(), metrics.height() / 2);
        painter_.drawText(top, Qt::AlignRight | Qt::AlignVCenter,
                          QStringLiteral("ふでまる　") + printed_.toString(QStringLiteral("yyyy年M月d日")));
        QString line = QStringLiteral("きかん：") + class_export::period_text(figures_);
        if (!class_name_.isEmpty())
            line = class_name_ + QStringLiteral("　") + line;
        painter_.drawText(top.translated(0, metrics.height() / 2), Qt::AlignRight | Qt::AlignVCenter, line);
        const qreal below = page_.top() + std::max(metrics.height(), small.height() * 2) + mm(2);
        painter_.setPen(QPen(QColor(0x00, 0x80, 0x00), mm(0.6)));
        painter_.drawLine(QPointF(page_.left(), below), QPointF(page_.right(), below));
        painter_.setPen(Qt::black);
        return below + mm(5);
    }

    // A caption, then boxes of large kanji with their misses below, in one
    // row; the y below them.
    qreal missed_kanji(const QString &caption, const QList<class_summary::KanjiCount> &counts, qreal y, int places)
    {
        painter_.setFont(make_font(p_gothic, 11, true));
        y += mm(5);
        painter_.drawText(QPointF(page_.left(), y), caption);
        y += mm(2);
        if (counts.isEmpty()) {
            painter_.setFont(make_font(p_gothic, 10));
            painter_.drawText(QPointF(page_.left(), y + mm(5)), QStringLiteral("まだ ありません"));
            return y + mm(8);
        }
        const qreal box = std::min(mm(18), page_.width() / places);
        const QRectF first(page_.left(), y, box - mm(1.5), (box - mm(1.5)) * 1.3);
        for (int k = 0; k < counts.size(); ++k) {
            const QRectF cell = first.translated(k * box, 0);
            painter_.setPen(QColor(0x80, 0x80, 0x80));
            painter_.drawRect(cell);
            painter_.setPen(Qt::black);
            // The kanji as large as its part of the box takes, the misses below.
            const QRectF top = cell.adjusted(0, 0, 0, -cell.height() * 0.3);
            QFont face = make_font(p_gothic, 10);
            face.setPixelSize(static_cast<int>(top.height() * 0.75));
            painter_.setFont(face);
            painter_.drawText(top, Qt::AlignCenter, counts[k].kanji);
            painter_.setFont(make_font(p_gothic, 8));
            painter_.drawText(cell.adjusted(0, cell.height() * 0.7, 0, 0), Qt::AlignCenter,
                              QStringLiteral("%1回").arg(counts[k].misses));
        }
        return first.bottom() + mm(2);
    }

    // The drills of the period in two columns, going on over as many pages as they take.
    void drills(const QString &title, const QList<class_summary::Drill> &list, qreal y)
    {
        painter_.setFont(make_font(p_gothic, 11, true));
        y += mm(6);
        painter_.drawText(QPointF(page_.left(), y), QStringLiteral("がくしゅうした きろく"));
        painter_.setFont(make_font(p_gothic, 8));
        const QFontMetricsF metrics(painter_.font());
        const qreal line = metrics.height() * 1.25;
        if (list.isEmpty()) {
            painter_.drawText(QPointF(page_.left(), y + line * 1.5), QStringLiteral("この きかんには ありません"));
            return;
        }
        const qreal column_width = page_.width() / 2;
        const qreal widths[] = {0.36, 0.09, 0.40, 0.15};
        qreal top = y + mm(2);
        int column = 0;
        qreal row_y = top;
        for (const class_summary::Drill &drill : list) {
            if (row_y + line > page_.bottom()) {
                if (++column == 2) {
                    top = next_page(title + QStringLiteral("（つづき）"));
                    painter_.setFont(make_font(p_gothic, 8));
                    column = 0;
                }
                row_y = top;
            }
            const QStringList cells = class_export::drill_cells(drill);
            qreal x = page_.left() + column * column_width;
            for (int c = 0; c < cells.size(); ++c) {
                const QRectF cell(x, row_y, column_width * widths[c] - mm(1), line);
                painter_.drawText(cell, (c == 3 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                                  c == 3 ? cells[c] + QStringLiteral("点")
                                         : metrics.elidedText(cells[c], Qt::ElideRight, cell.width()));
                x += column_width * widths[c];
            }
            row_y += line;
        }
    }

    QPagedPaintDevice &device_;
    QPainter painter_;
    const class_summary::Class &figures_;
    QDateTime printed_;
    QString class_name_;
    qreal dots_per_inch_;
    QRectF page_;
};

} // namespace

bool paint_class_report(QPagedPaintDevice &device, const class_summary::Class &figures, const QDateTime &printed,
                        const QString &class_name)
{
    Report report(device, figures, printed, class_name);
    if (!report.ok())
        return false;
    report.class_page();
    for (const class_summary::Learner &learner : figures.learners)
        report.learner_page(learner);
    return true;
}

bool write_class_report(const QString &path, const class_summary::Class &figures, const QDateTime &printed,
                        const QString &class_name)
{
    // Into a temporary file first, so that a failed write keeps an older report.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("クラスのようす"));
        writer.setCreator(QStringLiteral("ふでまる"));
        writer.setResolution(pdf_dots_per_inch);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        if (!paint_class_report(writer, figures, printed, class_name)) {
            file.cancelWriting();
            return false;
        }
    }
    return file.flush() && file.commit();
}
