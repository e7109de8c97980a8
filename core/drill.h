#pragma once
// One drill over the loaded problem set, without widgets: the order, the
// position, the problem shown, marking and redo (reading), self-marking and
// practice (writing), the score, and the result. The drill windows show it
// and forward the pupil's clicks to it.
//
// Use: make one when the window loads (the order is drawn then), show
// problem() at each position, mark it, next() on, and hand result() to the
// score screen once finished() (reading) or after the last position (writing).

#include "core/drill_result.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

class Platform;
struct ProblemSet;

// Where the highlight over the marked part of a sentence lies, and what it shows.
struct Highlight {
    bool shown = false;
    int ichi = 0; // the marked part's first character, counted from 1
    QString text;
};

// Every character before the marked part counts as 1.32 × the font size
// (points taken as pixels); the sum is kept in single precision and rounded
// half to even.
int highlight_left(int sentence_left, double points, int ichi);

// The header of both drills for a problem number from 1: "だい１もん",
// "だい１０もん", the digits full width as pupils write them.
QString problem_caption(int number);

// The outcome of one press of たしかめる in the reading drill.
struct Marking {
    bool right = false;
    bool redo = false; // a redo: no sound, no score
};

class Drill {
public:
    // A drill over all ten slots in the order ransu draws from the platform's
    // random source; over a gathered set, its problems in the set's order. The set is the shared one: the reading drill writes each
    // expected reading into its kotae slot, as the problem editor and a later
    // writing drill expect to find it.
    Drill(ProblemSet &set, DrillMode mode, Platform &platform);
    // A drill over the given slots in the given order (the problems missed
    // last time); nothing is drawn.
    Drill(ProblemSet &set, DrillMode mode, QList<qint16> order);

    DrillMode mode() const { return mode_; }
    // mondai_jyun: the slot shown at each position.
    const QList<qint16> &mondai_jyun() const { return mondai_jyun_; }
    int length() const { return static_cast<int>(mondai_jyun_.size()); }
    // mondai_no: the position shown, from 0.
    qint16 mondai_no() const { return mondai_no_; }
    // The slot of the problem at the position shown.
    int problem() const;
    bool at_last() const { return mondai_no_ >= length() - 1; }
    bool finished() const { return mondai_no_ >= length(); }
    qint16 seikai_su() const { return seikai_su_; }
    // The answer slot of the problem shown: the expected reading (reading
    // drill, once prepared) or the kanji (writing drill).
    const QString &kotae() const;
    // The sentence as the drill shows it: mondai_bun in the writing drill;
    // in the reading drill hyouji_bun, filled by prepare().
    QString sentence() const;
    const QString &hyouji_bun(int k) const { return hyouji_bun_[static_cast<size_t>(k)]; }
    Highlight highlight() const;

    // Moves to the next position (after the last one the drill is finished).
    void next();

    // Reading drill.
    // Cuts the expected reading out of the sentence and builds hyouji_bun. A
    // marked part that does not fit its sentence gives nothing; what was cut
    // before the misfit showed stays the expected reading.
    std::optional<QString> prepare();
    // Marks the answer against the expected reading, character for character:
    // a first attempt scores when right, a redo never does.
    Marking mark(const QString &answer);
    // もどる: the previous problem once more, as a redo. False at position 0.
    bool go_back();
    qint16 naosi_mode() const { return naosi_mode_; }
    // The first character of the expected reading, or nothing.
    QString hint() const;

    // Writing drill.
    // れんしゅう: the model is printed for tracing; a ○ after it scores nothing.
    void practise();
    bool rensyu_zumi() const { return rensyu_zumi_; }
    // ○: true when it scored.
    bool mark_right();
    // What the writing check said of the attempt shown.
    void checked(CheckSaid said);
    void mark_wrong();

    // The drill so far; gakusyu_naiyou is the learned content to record.
    DrillResult result(const QString &gakusyu_naiyou) const;

private:
    void ransu(Platform &platform);
    ProblemResult &shown();

    ProblemSet &set_;
    DrillMode mode_;
    QList<qint16> mondai_jyun_;
    qint16 mondai_no_ = 0;
    qint16 seikai_su_ = 0;
    qint16 naosi_mode_ = 0;
    bool rensyu_zumi_ = false;
    std::array<QString, 10> hyouji_bun_;
    QList<ProblemResult> results_;
    bool over_missed_ = false;
};
