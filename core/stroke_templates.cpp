/*
 * Reads a packed table of stroke end points into memory and looks kanji up by code point or stroke
 * count. Loading checks every record, sorts the kanji, then fits each one's strokes to its own
 * box. Grid and fitted strokes lie in parallel arrays, so one offset and count select the same
 * kanji in both. Indices are positions in the sorted list, which must keep its order after
 * loading.
 */
#include "core/stroke_templates.h"

#include "core/program_folder.h"

#include <QFile>
#include <algorithm>

namespace {

constexpr qint64 largest_table = 4 * 1024 * 1024;

} // namespace

std::optional<StrokeTemplates> StrokeTemplates::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largest_table)
        return std::nullopt;
    // Asks for one byte over the cap, so a file that yields more than its size promised still
    // fails the check below.
    const QByteArray bytes = file.read(largest_table + 1);
    // Version 2 gives each kanji its grade; a table of version 1 knows none.
    const bool graded = bytes.startsWith("FMKS\x02");
    if (bytes.size() > largest_table || !(graded || bytes.startsWith("FMKS\x01")))
        return std::nullopt;
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    const int head = graded ? 6 : 5;
    StrokeTemplates table;
    table.graded_ = graded;
    for (qsizetype at = 5; at < size;) {
        if (size - at < head)
            return std::nullopt;
        // Lowest byte first: 2A 67 00 00 gives U+672A.
        const char32_t code = char32_t(data[at]) | char32_t(data[at + 1]) << 8 | char32_t(data[at + 2]) << 16 |
                              char32_t(data[at + 3]) << 24;
        const int count = data[at + 4];
        const int grade = graded ? data[at + 5] : 0;
        at += head;
        if (code > 0x10FFFF || count == 0 || grade > 8 || size - at < 4 * count)
            return std::nullopt;
        // The offset is taken before the strokes are appended; sorting moves only these records,
        // so it stays valid.
        table.kanji_.push_back({code, count, int(table.grid_.size()), grade});
        for (int s = 0; s < count; ++s, at += 4)
            table.grid_.push_back({QPointF(data[at], data[at + 1]), QPointF(data[at + 2], data[at + 3])});
    }
    if (table.kanji_.empty())
        return std::nullopt;
    // Must come before by_count_ is filled, which stores sorted positions; it also puts duplicate
    // codes side by side.
    std::sort(table.kanji_.begin(), table.kanji_.end(),
              [](const Kanji &a, const Kanji &b) { return a.code < b.code; });
    for (size_t i = 1; i < table.kanji_.size(); ++i) {
        if (table.kanji_[i].code == table.kanji_[i - 1].code)
            return std::nullopt;
    }

    table.fitted_ = table.grid_;
    int most = 0;
    for (const Kanji &k : table.kanji_)
        most = std::max(most, k.count);
    table.by_count_.resize(most + 2);
    for (int i = 0; i < table.size(); ++i) {
        const Kanji &k = table.kanji_[i];
        std::vector<Segment> strokes(table.grid_.begin() + k.first, table.grid_.begin() + k.first + k.count);
        fit_to_box(strokes);
        std::copy(strokes.begin(), strokes.end(), table.fitted_.begin() + k.first);
        table.by_count_[k.count].push_back(i);
    }
    return table;
}

const StrokeTemplates *StrokeTemplates::installed()
{
    static QString loaded_from;
    static std::optional<StrokeTemplates> table;
    const QString path = program_folder::path() + u'/' + file_name();
    // A failed load is remembered too and not retried until the path changes. A reload replaces
    // the table behind pointers handed out earlier.
    if (path != loaded_from) {
        table = load(path);
        loaded_from = path;
    }
    return table ? &*table : nullptr;
}

int StrokeTemplates::find(char32_t kanji) const
{
    const auto at = std::lower_bound(kanji_.begin(), kanji_.end(), kanji,
                                     [](const Kanji &k, char32_t code) { return k.code < code; });
    // The search stops at the first code not below the wanted one, which may be a different kanji.
    return at != kanji_.end() && at->code == kanji ? int(at - kanji_.begin()) : -1;
}

std::vector<Segment> StrokeTemplates::grid_strokes(int index) const
{
    // The index is not checked: a -1 from find must be caught before this call.
    const Kanji &k = kanji_[index];
    return {grid_.begin() + k.first, grid_.begin() + k.first + k.count};
}

const std::vector<int> &StrokeTemplates::with_count(int count) const
{
    static const std::vector<int> none;
    return count > 0 && count < int(by_count_.size()) ? by_count_[count] : none;
}

void fit_to_box(std::vector<Segment> &strokes)
{
    if (strokes.empty())
        return;
    double left = strokes[0].start.x(), right = left, top = strokes[0].start.y(), bottom = top;
    for (const Segment &s : strokes) {
        for (const QPointF &p : {s.start, s.end}) {
            left = std::min(left, p.x());
            right = std::max(right, p.x());
            top = std::min(top, p.y());
            bottom = std::max(bottom, p.y());
        }
    }
    // A single dot still gets a size, so nothing divides by zero.
    const double side = std::max({right - left, bottom - top, 1e-6});
    const QPointF centre((left + right) / 2, (top + bottom) / 2);
    for (Segment &s : strokes) {
        // With a box of x 10..110 and y 20..70, side is 100 and centre (60, 45), so (10, 20)
        // becomes (0, 0.25).
        s.start = (s.start - centre) / side + QPointF(0.5, 0.5);
        s.end = (s.end - centre) / side + QPointF(0.5, 0.5);
    }
}
