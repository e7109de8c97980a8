#pragma once
// Pairs the strokes of an attempt with those of a template: a least-cost
// assignment that allows any order, either direction, and one stroke more or
// fewer (left out or added, or two strokes drawn as one or one as two).

#include "core/stroke_templates.h"

#include <limits>
#include <vector>

struct StrokePairing {
    // The mean distance per stroke between the ends of paired strokes, in
    // units of the fitted box, with a fixed charge for a stroke more or fewer.
    double score = std::numeric_limits<double>::infinity();
    // For each attempt stroke in the order drawn: the template stroke it
    // stands for, -1 when it has none.
    std::vector<int> template_of;
    // For each attempt stroke: drawn from the template stroke's end to its start.
    std::vector<bool> reversed;
    int missing = -1; // template stroke with no attempt stroke
    int extra = -1;   // attempt stroke with no template stroke
    int joined = -1;  // template strokes joined and joined + 1 drawn as one
    int split = -1;   // attempt strokes split and split + 1 drawn for one
};

// How much an end off along its stroke counts beside one off across it.
// Children draw strokes too long or too short all the time, and that hardly
// changes the shape; where two templates are compared, the length of a line
// is what tells 未 from 末.
constexpr double along_a_hand = 0.5;
constexpr double along_a_template = 1.0;

struct PairingRules {
    // When no pairing can score below the bound, the answer may be a bare
    // infinite score: it costs less to find out.
    double bound = std::numeric_limits<double>::infinity();
    double along = along_a_hand;
    // Two strokes in a row drawn as one, or one as two, besides a stroke
    // left out or added.
    bool joins = true;
};

// Both sets of strokes fitted to their box.
StrokePairing pair_strokes(const Segment *attempt, int attempt_count, const Segment *strokes, int count,
                           const PairingRules &rules = {});

// The attempt turned (up to 20 degrees), scaled and moved onto the template as
// the pairing pairs their ends.
std::vector<Segment> aligned(const Segment *attempt, int attempt_count, const Segment *strokes,
                             const StrokePairing &pairing);

// The most strokes a pairing handles; more are no kanji of the table.
constexpr int most_paired_strokes = 32;
