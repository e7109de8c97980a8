#include "core/problem_log.h"

#include "core/cp932.h"
#include "core/csv.h"
#include "core/file_lock.h"
#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <utility>

namespace problem_log {

namespace {

const QStringList header{QStringLiteral("日時"), QStringLiteral("学習した内容"), QStringLiteral("問題"),
                         QStringLiteral("漢字"), QStringLiteral("よみ"), QStringLiteral("正誤"),
                         QStringLiteral("やりなおし"), QStringLiteral("チェック"), QStringLiteral("なぞり")};
// Logs written before the check's and the tracing's columns: their lines are
// read, and their header is brought up to date at the next append.
const std::array<qsizetype, 2> old_columns{7, 8};
constexpr qsizetype check_column = 7;
constexpr qsizetype traced_column = 8;

// The check's outcome in a word a teacher reads at a glance; empty when it said nothing.
const std::array<std::pair<CheckSaid, QString>, 7> check_words{{
    {CheckSaid::right, QStringLiteral("○")},
    {CheckSaid::unsure, QStringLiteral("？")},
    {CheckSaid::shape, QStringLiteral("×")},
    {CheckSaid::order, QStringLiteral("かきじゅん")},
    {CheckSaid::direction, QStringLiteral("むき")},
    {CheckSaid::missing, QStringLiteral("たりない")},
    {CheckSaid::extra, QStringLiteral("おおい")},
}};

QString check_word(CheckSaid said)
{
    for (const auto &[kind, word] : check_words)
        if (kind == said)
            return word;
    return QString();
}

CheckSaid check_of(const QString &word)
{
    for (const auto &[kind, known] : check_words)
        if (known == word)
            return kind;
    return CheckSaid::nothing;
}
const QString right_mark = QStringLiteral("○");
const QString wrong_mark = QStringLiteral("×");
// The same in the file's bytes, to look at lines without decoding them.
const QByteArray header_start = header[0].toUtf8();
const QByteArray right_bytes = right_mark.toUtf8();
const QByteArray wrong_bytes = wrong_mark.toUtf8();

QByteArray header_bytes() { return csv::line(header).toUtf8(); }

QByteArray line_bytes(const Line &line)
{
    return csv::line({line.when, line.content, QString::number(line.problem), line.kanji, line.reading,
                      line.right ? right_mark : wrong_mark,
                      line.redone ? QStringLiteral("1") : QStringLiteral("0"), check_word(line.check),
                      line.traced ? QStringLiteral("1") : QStringLiteral("0")})
        .toUtf8();
}

// A line of the log's own shape: not the header, a number, a mark.
bool is_log_line(const csv::Fields &fields)
{
    const bool known_size = fields.size() == header.size()
                            || std::find(old_columns.begin(), old_columns.end(), fields.size()) != old_columns.end();
    if (!known_size || fields[0].is(header_start))
        return false;
    bool number = false;
    fields[2].text.toInt(&number);
    return number && (fields[5].is(right_bytes) || fields[5].is(wrong_bytes));
}

// Kept beside a log when it is repaired: the log as it was, and the lines
// that could not be read.
const QString copy_suffix = QStringLiteral(".bak");
const QString unread_suffix = QStringLiteral(".unread");

// A line that is not UTF-8 but, read as code page 932, is the header or a line
// of the log (a spreadsheet saved it back so): that line in UTF-8.
std::optional<QByteArray> from_cp932(QByteArrayView line)
{
    const auto text = cp932::decode(line.toByteArray());
    if (!text)
        return std::nullopt;
    const QByteArray utf8 = text->toUtf8();
    bool ours = false;
    csv::for_each_row(utf8, [&ours](const csv::Fields &f) { ours = ours || is_log_line(f) || f[0].is(header_start); });
    return ours ? std::optional(utf8) : std::nullopt;
}

// The log's bytes as UTF-8 text.
struct Decoded {
    QByteArray utf8;
    bool repaired = false;  // the bytes were not all UTF-8
    QByteArray unread;      // the lines that are text in neither, as they were
};

Decoded decode(const QByteArray &bytes)
{
    // A character cut off at the very end is not valid: it would turn into a
    // bad one in the middle once a line is added.
    if (bytes.isValidUtf8())
        return {bytes};
    Decoded log{QByteArray(), true};
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = bytes.indexOf('\n', from);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        const QByteArrayView line = QByteArrayView(bytes).sliced(from, next - from);
        from = next;
        if (line.isValidUtf8())
            log.utf8 += line;
        else if (const auto converted = from_cp932(line))
            log.utf8 += *converted;
        else
            log.unread += line;
    }
    return log;
}

QByteArray ended(QByteArray bytes)
{
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes += "\r\n";
    return bytes;
}

// Before a log that had to be repaired is replaced: the log as it was in the
// first free copy, and the lines that could not be read added to the side file.
bool keep_aside(const QString &path, const QByteArray &original, const QByteArray &unread)
{
    QString copy = path + copy_suffix;
    for (int n = 2; QFileInfo::exists(copy); ++n)
        copy = path + copy_suffix + QString::number(n);
    if (!text_file::write_bytes(copy, original))
        return false;
    if (unread.isEmpty())
        return true;
    const QString side = path + unread_suffix;
    const auto kept = bytes_of(side);
    return kept && text_file::write_bytes(side, ended(*kept) + ended(unread));
}

} // namespace

std::optional<QByteArray> bytes_of(const QString &path)
{
    if (!QFileInfo::exists(path))
        return QByteArray();
    return text_file::read_bytes(path);
}

QString path_for(const QString &results_path)
{
    const QFileInfo results(results_path);
    return results.dir().filePath(folder_name + u'/' + results.completeBaseName() + QStringLiteral(".csv"));
}

QList<Line> lines_for(const DrillResult &drill, const QDateTime &now)
{
    // The pupil's ○ over a traced model scores nothing, but it is no miss.
    const auto traced_right = [](const ProblemResult &problem) {
        return problem.practised && problem.mark == Marked::right;
    };
    QList<Line> lines;
    const QString when = now.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    const QString word = mode_word(drill.mode);
    for (const ProblemResult &problem : drill.problems) {
        // A problem of a gathered set is logged as the problem of its own set.
        const bool gathered = !problem.origin.set.isEmpty();
        lines << Line{when, gathered ? word + problem.origin.set : drill.gakusyu_naiyou,
                      gathered ? problem.origin.problem : problem.index + 1, problem.kanji, problem.reading,
                      problem.right || traced_right(problem), problem.redone, problem.check, problem.practised};
    }
    return lines;
}

std::optional<QList<Line>> read(const QString &path)
{
    const auto bytes = bytes_of(path);
    return bytes ? std::optional(parse(*bytes)) : std::nullopt;
}

QList<Line> parse(const QByteArray &bytes)
{
    QList<Line> lines;
    csv::for_each_row(decode(bytes).utf8, [&lines](const csv::Fields &f) {
        if (is_log_line(f))
            lines << Line{*f[0].value(), *f[1].value(), f[2].text.toInt(), *f[3].value(), *f[4].value(),
                          f[5].is(right_bytes), f[6].is("1"),
                          f.size() > check_column ? check_of(f[check_column].value().value_or(QString()))
                                                  : CheckSaid::nothing,
                          f.size() > traced_column && f[traced_column].is("1")};
    });
    return lines;
}

std::optional<QHash<QString, int>> misses(const QString &path)
{
    const auto bytes = bytes_of(path);
    if (!bytes)
        return std::nullopt;
    const Decoded log = decode(*bytes);
    // Only the kanji of the wrong lines are decoded; a line whose kanji is not
    // UTF-8 is passed over like any line that is not the log's own.
    QHash<QString, int> counts;
    csv::for_each_row(log.utf8, [&counts](const csv::Fields &f) {
        if (is_log_line(f) && f[5].is(wrong_bytes) && !f[3].text.isEmpty())
            if (const auto kanji = f[3].value())
                ++counts[*kanji];
    });
    return counts;
}

namespace {

// A field as it stands in the log's bytes: what its value is made of.
struct FieldKey {
    QByteArrayView text;
    bool quoted = false;
    friend bool operator==(const FieldKey &a, const FieldKey &b) { return a.quoted == b.quoted && a.text == b.text; }
};

size_t qHash(const FieldKey &key, size_t seed = 0) { return qHashMulti(seed, key.text, key.quoted); }

// Each field decoded once: a log names a few sets and kanji thousands of times.
class Values {
public:
    std::optional<QString> of(const csv::Field &field)
    {
        const FieldKey key{field.text, field.quoted};
        auto known = known_.constFind(key);
        if (known == known_.constEnd())
            known = known_.insert(key, field.value());
        return *known;
    }

private:
    QHash<FieldKey, std::optional<QString>> known_;
};

// The number written in count digits from there; -1 when one is not a digit.
int digits_at(QByteArrayView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A drill's day and time from its "2026-04-08 09:30". The program writes it
// in plain ASCII, read here without a date parser (thousands of drills are
// read at once); anything else is decoded and parsed as the format says.
LoggedDrill when_of(const csv::Field &field)
{
    const QByteArrayView text = field.text;
    const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return uchar(c) < 0x80; });
    if (!field.quoted && ascii && text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        const int year = digits_at(text, 0, 4), month = digits_at(text, 5, 2), day = digits_at(text, 8, 2);
        if (year > 0 && month >= 0 && day >= 0) {
            const QByteArrayView time = text.size() > 11 ? text.sliced(11, std::min<qsizetype>(5, text.size() - 11))
                                                         : QByteArrayView();
            return {QDate(year, month, day), QString::fromLatin1(time)};
        }
    }
    const QString when = field.value().value_or(QString());
    return {QDate::fromString(when.left(10), QStringLiteral("yyyy-MM-dd")), when.mid(11, 5)};
}

} // namespace

std::optional<Tally> tally(const QString &path)
{
    const auto bytes = bytes_of(path);
    if (!bytes)
        return std::nullopt;
    const Decoded log = decode(*bytes);
    static const QByteArray writing_start = QStringLiteral("かく,").toUtf8();
    Tally result;
    result.repaired = log.repaired || QFileInfo::exists(path + copy_suffix) || QFileInfo::exists(path + unread_suffix);
    Values values;
    QByteArrayView drill_when, drill_content;
    // Each wrong line is a miss of its own, added to the one before only when
    // it is the same kanji field in the same drill: a drill holds few misses,
    // and finding each one's fellows under a key cost more than the rest.
    FieldKey last_kanji;
    csv::for_each_row(log.utf8, [&](const csv::Fields &f) {
        if (!is_log_line(f))
            return;
        const QByteArrayView when = f[0].text, content = f[1].text;
        // A drill's lines follow one another with the same time and content.
        if (result.drills.isEmpty() || when != drill_when || content != drill_content) {
            drill_when = when;
            drill_content = content;
            LoggedDrill drill = when_of(f[0]);
            drill.content = values.of(f[1]).value_or(QString());
            result.drills << std::move(drill);
            last_kanji = FieldKey{};
        }
        if (!f[5].is(wrong_bytes) || f[3].text.isEmpty())
            return;
        const FieldKey kanji_key{f[3].text, f[3].quoted};
        if (kanji_key == last_kanji) {
            ++result.misses.last().count;
            return;
        }
        // A kanji field that is not UTF-8 is passed over like any line that is not the log's own.
        const auto kanji = values.of(f[3]);
        if (!kanji)
            return;
        last_kanji = kanji_key;
        result.misses << Miss{result.drills.last().day, content.startsWith(writing_start), *kanji, 1};
    });
    return result;
}

bool append(const QString &path, const QList<Line> &lines)
{
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // On the log as it is now: another copy of the program may have added to it.
    const FileLock lock(path);
    if (!lock.locked())
        return false;
    const auto on_disk = bytes_of(path);
    if (!on_disk)
        return false;
    Decoded log = decode(*on_disk);
    if (log.repaired && !keep_aside(path, *on_disk, log.unread))
        return false;
    QByteArray &text = log.utf8;
    if (text.isEmpty())
        text = header_bytes();
    else
        for (const qsizetype columns : old_columns)
            if (const QByteArray old = csv::line(header.mid(0, columns)).toUtf8(); text.startsWith(old)) {
                text.replace(0, old.size(), header_bytes());
                break;
            }
    // A log that ends inside a quote (edited by hand) would swallow every line
    // added after it: the quote is closed first. Read as the reader reads it:
    // a quote inside an unquoted field opens nothing.
    if (csv::for_each_row(text, [](const csv::Fields &) {}))
        text += '"';
    if (!text.endsWith('\n'))
        text += "\r\n";
    for (const Line &line : lines)
        text += line_bytes(line);
    return text_file::write_bytes(path, text);
}

bool erase(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    const FileLock lock(path);
    return lock.locked() && text_file::write_bytes(path, header_bytes());
}

bool remove(const QString &path)
{
    const QStringList files = QStringList{path} + kept_aside(path);
    if (std::none_of(files.begin(), files.end(), [](const QString &file) { return QFileInfo::exists(file); }))
        return true;
    const FileLock lock(path);
    if (!lock.locked())
        return false;
    bool removed = true;
    for (const QString &file : files)
        removed = (QFile::remove(file) || !QFileInfo::exists(file)) && removed;
    return removed;
}

QStringList kept_aside(const QString &path)
{
    const QFileInfo log(path);
    static const QRegularExpression kept_name(QStringLiteral("^(\\.bak\\d*|\\.unread)$"));
    QStringList kept;
    // Compared as text: a learner's name may hold a wildcard.
    for (const QString &name : log.dir().entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(log.fileName()) && kept_name.match(QStringView(name).sliced(log.fileName().size())).hasMatch())
            kept << log.dir().filePath(name);
    return kept;
}

} // namespace problem_log
