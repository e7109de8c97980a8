#include "core/class_export.h"

#include "core/csv.h"

namespace class_export {

namespace {

QString points_text(const std::optional<int> &points) { return points ? QString::number(*points) : QString(); }

QString average_text(const std::optional<double> &average)
{
    return average ? QString::number(*average, 'f', 1) : QString();
}

} // namespace

QStringList column_headers()
{
    return {QStringLiteral("名前"),         QStringLiteral("回数"),         QStringLiteral("よみ さいご"),
            QStringLiteral("よみ へいきん"), QStringLiteral("かき さいご"),   QStringLiteral("かき へいきん"),
            QStringLiteral("よくまちがえる漢字")};
}

QStringList row_cells(const class_summary::Learner &learner)
{
    return {learner.name,
            QString::number(learner.drills),
            points_text(learner.reading.last),
            average_text(learner.reading.average),
            points_text(learner.writing.last),
            average_text(learner.writing.average),
            kanji_counts(learner.most_missed)};
}

QString kanji_counts(const QList<class_summary::KanjiCount> &counts)
{
    QStringList parts;
    for (const class_summary::KanjiCount &count : counts)
        parts << QStringLiteral("%1(%2)").arg(count.kanji).arg(count.misses);
    return parts.join(u' ');
}

QByteArray csv_bytes(const class_summary::Class &figures)
{
    QString text = csv::line(column_headers());
    for (const class_summary::Learner &learner : figures.learners)
        text += csv::line(row_cells(learner));
    text += QStringLiteral("\r\n");
    text += csv::line({QStringLiteral("クラスでよくまちがえる漢字"), kanji_counts(figures.most_missed)});
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace class_export
