#pragma once
// What the results folder's tests share: results files as bytes, and driving
// a modal window.

#include "core/cp932.h"
#include "tests/support/test_environment.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <functional>

// Runs steps once the modal window of that name is up, then makes sure it is
// gone, so that a failing step cannot leave the test waiting forever.
template <class Window>
void while_modal(const QString &name, std::function<void(Window *)> steps)
{
    QTimer::singleShot(0, [name, steps] {
        auto *window = qobject_cast<Window *>(find_window(name));
        if (window)
            steps(window);
        if ((window = qobject_cast<Window *>(find_window(name))))
            window->close();
    });
}

inline QByteArray sjis(const QString &text) { return cp932::encode(text).value(); }

// The five lines of one record as the results window writes them.
inline QByteArray one_record(const QString &name, const QString &date, const QString &grade,
                             const QString &content, const QString &score)
{
    return sjis(QStringLiteral("\"%1\"\r\n\"%2\"\r\n\"%3\"\r\n\"%4\"\r\n\"%5\"\r\n")
                    .arg(name, date, grade, content, score));
}

// A results file of count records n1, n2 ..., all of the given grade.
inline QByteArray table_bytes(int count, const QString &grade = QStringLiteral("２年"))
{
    QByteArray bytes = QByteArray::number(count) + "\r\n";
    for (int r = 1; r <= count; ++r)
        bytes += one_record(QStringLiteral("n%1").arg(r), QStringLiteral("26/01/01"), grade,
                            QStringLiteral("よむ,山"), QStringLiteral("50点"));
    return bytes;
}
