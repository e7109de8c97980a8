#include "core/ink_file.h"

#include "core/file_lock.h"
#include "core/text_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>

namespace ink_file {

namespace {

constexpr int cell_side = 200; // the picture's cells, whatever the screen
constexpr int caption_height = 50;
// Pixels of a picture read back: 40 times the program's own (1000 × 500), and
// within Qt's allocation limit.
constexpr qint64 largest_picture = 20'000'000;
const QString folder_name = QStringLiteral("ink");

QDir ink_folder(const QString &results_path)
{
    return QDir(QFileInfo(results_path).absoluteDir().filePath(folder_name));
}

// The results file's name without ".dat": the learner's table or everyone's.
QString stem_of(const QString &results_path) { return QFileInfo(results_path).completeBaseName(); }

} // namespace

QString path_for(const QString &results_path, const QString &key)
{
    return ink_folder(results_path).filePath(QStringLiteral("%1_%2.png").arg(stem_of(results_path), key));
}

QImage compose(const QImage &panel, double cell, const DrillResult &drill)
{
    QImage picture(5 * cell_side, 2 * (cell_side + caption_height), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QFont font(QStringLiteral("Klee One"));
    font.setPixelSize(caption_height * 7 / 10);
    painter.setFont(font);
    for (int position = 0; position < 10; ++position) {
        const QRect target((position % 5) * cell_side, (position / 5) * (cell_side + caption_height), cell_side,
                           cell_side);
        const QRectF source((position % 5) * cell, (position / 5) * cell, cell, cell);
        painter.drawImage(target, panel, source);
        if (position >= drill.problems.size())
            continue;
        const ProblemResult &problem = drill.problems[position];
        const QString mark = problem.mark == Marked::right  ? QStringLiteral("　○")
                             : problem.mark == Marked::wrong ? QStringLiteral("　×")
                                                             : QString();
        painter.setPen(Qt::black);
        painter.drawText(QRect(target.left(), target.bottom() + 1, cell_side, caption_height), Qt::AlignCenter,
                         problem.kanji + mark);
        // Where the pupil and the writing check were sure of opposite things,
        // a small mark for the teacher to look at.
        if (disagree(problem.mark, problem.check)) {
            const int side = caption_height * 7 / 10;
            const QRect spot(target.right() - side - 3, target.top() + 3, side, side);
            painter.setPen(Qt::NoPen);
            painter.setBrush(disagreement_colour);
            painter.drawEllipse(spot);
            painter.setPen(Qt::white);
            painter.drawText(spot, Qt::AlignCenter, QStringLiteral("!"));
            painter.setBrush(Qt::NoBrush);
        }
    }
    // The cells apart, as on the board.
    painter.setPen(QPen(Qt::white, 2));
    for (int column = 1; column < 5; ++column)
        painter.drawLine(column * cell_side, 0, column * cell_side, picture.height());
    return picture;
}

bool write(const QString &path, const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const FileLock lock(path);
    return lock.locked() && text_file::write_bytes(path, bytes);
}

std::optional<QImage> read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const auto bytes = text_file::read_bytes(path);
    if (!bytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(*bytes);
    QImageReader reader(&buffer, "PNG");
    // The size from the header first: a picture far beyond any the program
    // writes is not decoded at all.
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > largest_picture)
        return QImage();
    QImage picture;
    if (!reader.read(&picture))
        return QImage();
    return picture;
}

bool remove_all(const QString &results_path)
{
    const QDir folder = ink_folder(results_path);
    const QRegularExpression own(QStringLiteral("^%1_(\\d{3}|[0-9a-f]{%2})\\.png$")
                                     .arg(QRegularExpression::escape(stem_of(results_path)),
                                          QString::number(key_length)));
    bool removed = true;
    // Whatever stands under a picture's name, a folder too: one left there
    // would stand in the way of a later record's picture.
    for (const QString &name :
         folder.entryList({QStringLiteral("*.png")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (own.match(name).hasMatch())
            removed = QFile::remove(folder.filePath(name)) && removed;
    }
    return removed;
}

} // namespace ink_file
