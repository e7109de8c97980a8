#include "core/problem_log.h"

#include "core/csv.h"
#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace problem_log {

namespace {

const QStringList header{QStringLiteral("日時"), QStringLiteral("学習した内容"), QStringLiteral("問題"),
                         QStringLiteral("漢字"), QStringLiteral("よみ"), QStringLiteral("正誤"),
                         QStringLiteral("やりなおし")};
const QString right_mark = QStringLiteral("○");
const QString wrong_mark = QStringLiteral("×");

QByteArray header_bytes() { return csv::line(header).toUtf8(); }

QByteArray line_bytes(const Line &line)
{
    return csv::line({line.when, line.content, QString::number(line.problem), line.kanji, line.reading,
                      line.right ? right_mark : wrong_mark,
                      line.redone ? QStringLiteral("1") : QStringLiteral("0")})
        .toUtf8();
}

std::optional<Line> parse(const QStringList &fields)
{
    if (fields.size() != header.size() || fields == header)
        return std::nullopt;
    bool number = false;
    Line line{fields[0], fields[1], fields[2].toInt(&number), fields[3], fields[4],
              fields[5] == right_mark, fields[6] == QStringLiteral("1")};
    if (!number || (fields[5] != right_mark && fields[5] != wrong_mark))
        return std::nullopt;
    return line;
}

// The file's bytes; a missing file is the header alone.
std::optional<QByteArray> current_bytes(const QString &path)
{
    if (!QFileInfo::exists(path))
        return header_bytes();
    auto bytes = text_file::read_bytes(path);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString checked = utf8(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    if (!bytes->isEmpty() && !bytes->endsWith('\n'))
        *bytes += "\r\n";
    return bytes;
}

} // namespace

QString path_for(const QString &results_path)
{
    const QFileInfo results(results_path);
    return results.dir().filePath(folder_name + u'/' + results.completeBaseName() + QStringLiteral(".csv"));
}

std::optional<QList<Line>> read(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QList<Line>{};
    const auto bytes = text_file::read_bytes(path);
    if (!bytes)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(*bytes);
    if (utf8.hasError())
        return std::nullopt;
    QList<Line> lines;
    for (const QStringList &fields : csv::rows(text))
        if (const auto line = parse(fields))
            lines << *line;
    return lines;
}

bool append(const QString &path, const QList<Line> &lines)
{
    auto bytes = current_bytes(path);
    if (!bytes || !QDir().mkpath(QFileInfo(path).path()))
        return false;
    for (const Line &line : lines)
        *bytes += line_bytes(line);
    return text_file::write_bytes(path, *bytes);
}

bool erase(const QString &path)
{
    return !QFileInfo::exists(path) || text_file::write_bytes(path, header_bytes());
}

bool remove(const QString &path) { return QFile::remove(path) || !QFileInfo::exists(path); }

} // namespace problem_log
