#pragma once
// The writing check: a second opinion on the pupil's kanji, from the strokes
// as drawn, beside the pupil's own mark. Position and size are free; order,
// direction and a stroke more or fewer are told apart from a wrong shape.

#include "core/drill_result.h"
#include "core/stroke_templates.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <limits>

class QImage;
class QColor;

// What the check found for one character of the answer.
struct CharacterCheck {
    char32_t answer = 0;
    bool known = false;       // the answer has a template
    bool right_shape = false; // sure: near enough, no rival near, and the picture agrees
    bool unsure = false;      // neither sure it is right nor sure it is not
    double distance = 0;      // of the strokes to the answer's (see StrokePairing)
    char32_t rival = 0;       // the nearest other kanji a pupil may know
    double rival_distance = std::numeric_limits<double>::infinity();
    double picture_distance = 0;
    char32_t closest = 0;     // the answer, or a kanji nearer to the strokes than the answer
    int order_first = -1;     // the answer's stroke (from 0) due where the order first differs
    int out_of_order = -1;    // the stroke drawn there instead, counted from first_stroke
    int first_stroke = 0;     // this character's first stroke among all drawn
    QList<int> reversed;      // the answer's strokes drawn from end to start
    int missing = -1;         // the answer's stroke left out
    int extra = -1;           // the attempt's stroke too many
    int joined = -1;          // the answer's strokes joined and joined + 1 drawn as one
    int split = -1;           // the answer's stroke drawn as two
};

struct WritingCheckResult {
    // The one finding the pupil is told, the most important first.
    enum class Finding { nothing_written, not_judged, shape, unsure, missing, extra, order, direction, right };
    QList<CharacterCheck> characters;
    bool picture_only = false;
    bool past_bounds = false; // too much to judge: nothing is said
    long work = 0;            // stroke pairings tried
    Finding finding() const;
    // The same as the drill keeps it beside the pupil's mark.
    CheckSaid said() const;
};

class WritingCheck {
public:
    // The font draws the answers for the picture's look.
    WritingCheck(const StrokeTemplates &templates, const QFont &font);

    // Strokes as drawn, in canvas pixels; an answer of one kanji or a word of
    // two or three written left to right in one line.
    WritingCheckResult check(const QString &answer, const QList<QList<QPointF>> &strokes) const;
    // After the eraser only the picture tells what is left.
    WritingCheckResult check_picture(const QString &answer, const QImage &picture, const QColor &background) const;

    // Chosen on tests/check/by_eye/tuning.txt and the generated fixtures
    // (their READMEs have the figures). Sure right: the strokes near, no
    // rival as near, the picture agreeing; sure wrong: a rival clearly
    // nearer, or strokes or picture far off; unsure between. A rival of
    // another count needs count_margin more when the attempt has the
    // answer's count. The picture alone is never sure of right: it cannot
    // tell 本 from 木.
    static constexpr double stroke_threshold = 0.15;
    static constexpr double far_threshold = 0.25;
    static constexpr double rival_band = 0.01;
    static constexpr double count_margin = 0.05;
    static constexpr double picture_threshold = 0.11;
    static constexpr double picture_far = 0.16;

    // The most a check takes on and does; past it the check says nothing
    // rather than keep the pupil waiting.
    static constexpr int most_characters = 4;
    static constexpr int most_strokes = 64;
    static constexpr qsizetype most_points = 20000;
    static constexpr long most_work = 20000;

private:
    CharacterCheck check_one(char32_t answer, const QList<QList<QPointF>> &strokes, long &work) const;
    double picture_distance(char32_t answer, const class InkGrid &ink) const;

    const StrokeTemplates &templates_;
    QFont font_;
};
