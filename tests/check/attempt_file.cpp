#include "tests/check/attempt_file.h"

#include <QFile>
#include <QStringList>

QList<RecordedAttempt> read_attempts(const QString &path, QString *error)
{
    QList<RecordedAttempt> attempts;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (error)
            *error = path + QStringLiteral(": cannot be read");
        return attempts;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inside = false;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        auto fail = [&] {
            if (error)
                *error = QStringLiteral("%1:%2: %3").arg(path).arg(n + 1).arg(line);
            return QList<RecordedAttempt>();
        };
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (!inside) {
            if (words.size() < 3 || words.size() > 4 || words[0] != QStringLiteral("attempt"))
                return fail();
            attempts.append({words[1], words[2], words.value(3), {}});
            inside = true;
        } else if (line == QStringLiteral("end")) {
            inside = false;
        } else {
            QList<QPointF> stroke;
            for (const QString &word : words) {
                const QStringList xy = word.split(u',');
                bool x_ok = false, y_ok = false;
                if (xy.size() != 2)
                    return fail();
                stroke.append(QPointF(xy[0].toDouble(&x_ok), xy[1].toDouble(&y_ok)));
                if (!x_ok || !y_ok)
                    return fail();
            }
            attempts.last().strokes.append(stroke);
        }
    }
    if (inside && error)
        *error = path + QStringLiteral(": the last attempt has no end");
    return attempts;
}

QString format_attempt(const RecordedAttempt &attempt)
{
    QString text = QStringLiteral("attempt %1 %2").arg(attempt.kind, attempt.answer);
    if (!attempt.written.isEmpty())
        text += u' ' + attempt.written;
    text += u'\n';
    for (const QList<QPointF> &stroke : attempt.strokes) {
        QStringList points;
        for (const QPointF &p : stroke)
            points.append(QStringLiteral("%1,%2").arg(qRound(p.x())).arg(qRound(p.y())));
        text += points.join(u' ') + u'\n';
    }
    return text + QStringLiteral("end\n");
}
