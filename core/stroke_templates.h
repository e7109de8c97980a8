#pragma once
// The stroke templates of the writing check: for each kanji the start and end
// point of every stroke in the standard order, from the table the build packs
// (scripts/make_stroke_table.py holds its layout).

#include <QPointF>
#include <QString>
#include <optional>
#include <vector>

// One stroke as its two ends; the check needs no more.
struct Segment {
    QPointF start;
    QPointF end;
};

class StrokeTemplates {
public:
    // The table of a file, or nothing when it is missing, too large or damaged
    // anywhere: a table read in part would judge against wrong shapes.
    static std::optional<StrokeTemplates> load(const QString &path);
    // The table the build puts in the program folder.
    static QString file_name() { return QStringLiteral("kanji_strokes.bin"); }
    // The program folder's table, loaded at the first call for that folder;
    // null when it has none.
    static const StrokeTemplates *installed();

    int size() const { return int(kanji_.size()); }
    // The template's index, or -1.
    int find(char32_t kanji) const;
    char32_t kanji(int index) const { return kanji_[index].code; }
    int stroke_count(int index) const { return kanji_[index].count; }
    // kanjidic's grade: 1..6 the school years, 8 the other common kanji, 0 none.
    int grade(int index) const { return kanji_[index].grade; }
    // A kanji a pupil may know or mistake the answer for; every kanji of a
    // table without grades.
    bool common(int index) const { return !graded_ || kanji_[index].grade > 0; }
    // The strokes on the table's grid, 0..255 both ways, as the font's em box.
    std::vector<Segment> grid_strokes(int index) const;
    // The strokes fitted to their own box (see fit_to_box).
    const Segment *fitted(int index) const { return fitted_.data() + kanji_[index].first; }
    // Every template with that many strokes.
    const std::vector<int> &with_count(int count) const;

private:
    struct Kanji {
        char32_t code;
        int count;
        int first; // into the strokes
        int grade;
    };
    bool graded_ = false;
    std::vector<Kanji> kanji_; // ordered by code point
    std::vector<Segment> grid_;
    std::vector<Segment> fitted_;
    std::vector<std::vector<int>> by_count_;
};

// The strokes moved and scaled, keeping their proportions, so that the box of
// their end points is centred in the unit square and its longer side is 1.
void fit_to_box(std::vector<Segment> &strokes);
