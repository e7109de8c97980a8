/*
 * Turns the figures of class_summary into display texts and builds the spreadsheet file out of
 * those same texts. A figure that is absent becomes an empty cell and not a 0, so "no drill" stays
 * apart from "no points". Cells and headers meet by position alone: row_cells() must keep the
 * order of column_headers(), and drill_cells() that of drill_headers().
 */
#include "core/class_export.h"

#include "core/csv.h"

namespace class_export {

namespace {

QString points_text(const std::optional<int> &points) { return points ? QString::number(*points) : QString(); }

QString average_text(const std::optional<double> &average)
{
    return average ? QString::number(*average, 'f', 1) : QString();
}

QString month_day(const QDate &day) { return day.toString(QStringLiteral("M月d日")); }

} // namespace

QStringList column_headers()
{
    return {QStringLiteral("名前"),          QStringLiteral("回数"),          QStringLiteral("さいごに した日"),
            QStringLiteral("よみ さいご"),   QStringLiteral("よみ へいきん"), QStringLiteral("かき さいご"),
            QStringLiteral("かき へいきん"), QStringLiteral("よみで まちがえる漢字"),
            QStringLiteral("かきで まちがえる漢字")};
}

QStringList two_line_headers()
{
    // Breaks at each space, so a header holding none stays on one line; a second space in a header
    // would give it a third line.
    QStringList headers = column_headers();
    for (QString &header : headers)
        header.replace(u' ', u'\n');
    return headers;
}

QStringList row_cells(const class_summary::Learner &learner)
{
    return {learner.name,
            QString::number(learner.drills),
            day_text(learner.last_day),
            points_text(learner.reading.last),
            average_text(learner.reading.average),
            points_text(learner.writing.last),
            average_text(learner.writing.average),
            kanji_counts(learner.reading_missed),
            kanji_counts(learner.writing_missed)};
}

QString kanji_counts(const QList<class_summary::KanjiCount> &counts)
{
    // Keeps the order it is given; the sorting is done in class_summary::most_missed().
    QStringList parts;
    for (const class_summary::KanjiCount &count : counts)
        parts << QStringLiteral("%1(%2)").arg(count.kanji).arg(count.misses);
    return parts.join(u' ');
}

QString day_text(const QDate &day) { return day.isValid() ? day.toString(QStringLiteral("yyyy/MM/dd")) : QString(); }

QStringList period_names() { return {QStringLiteral("このしゅう"), QStringLiteral("このつき"), QStringLiteral("ぜんぶ")}; }

QString period_text(const class_summary::Class &figures)
{
    // The period's number picks its name, so period_names() must follow the order of the enum;
    // value() gives an empty name for a number out of range.
    const QString name = period_names().value(int(figures.period));
    if (!figures.from.isValid())
        return name;
    return QStringLiteral("%1（%2〜%3）").arg(name, month_day(figures.from), month_day(figures.to));
}

QStringList drill_headers()
{
    return {QStringLiteral("日時"), QStringLiteral("しゅるい"), QStringLiteral("セット"), QStringLiteral("とくてん")};
}

QStringList drill_cells(const class_summary::Drill &drill)
{
    // A drill that found no match in the log has no time and shows its day alone.
    const QString when = drill.time.isEmpty() ? day_text(drill.day) : day_text(drill.day) + u' ' + drill.time;
    return {when, drill.writing ? QStringLiteral("かき") : QStringLiteral("よみ"), drill.set,
            QString::number(drill.points)};
}

QString set_cell(const class_summary::SetBest &best)
{
    QStringList parts;
    // Asks whether there is a best, not whether it is above zero: a best of 0 shows as "よ0".
    if (best.reading)
        parts << QStringLiteral("よ%1").arg(*best.reading);
    if (best.writing)
        parts << QStringLiteral("か%1").arg(*best.writing);
    return parts.join(u' ');
}

QByteArray csv_bytes(const class_summary::Class &figures)
{
    QString text = csv::line({QStringLiteral("きかん"), period_text(figures)});
    text += QStringLiteral("\r\n");
    text += csv::line(column_headers());
    for (const class_summary::Learner &learner : figures.learners)
        text += csv::line(row_cells(learner));
    text += QStringLiteral("\r\n");
    text += csv::line({QStringLiteral("クラスでよみをまちがえる漢字"), kanji_counts(figures.reading_missed)});
    text += csv::line({QStringLiteral("クラスでかきをまちがえる漢字"), kanji_counts(figures.writing_missed)});
    text += QStringLiteral("\r\n");
    // The name leads every drill row, so that the drills of all learners form one table; a learner
    // without drills in the period adds no row.
    text += csv::line(QStringList{QStringLiteral("名前")} + drill_headers());
    for (const class_summary::Learner &learner : figures.learners)
        for (const class_summary::Drill &drill : learner.period_drills)
            text += csv::line(QStringList{learner.name} + drill_cells(drill));
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace class_export
