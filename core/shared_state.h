#pragma once
// The state every window reads and writes directly: the module-level
// variables of mkanji2. One instance lives for the whole run.

#include <QList>
#include <QString>
#include <array>
#include <QtGlobal>

// Where a problem of a gathered drill set came from: its set and its number there.
struct ProblemOrigin {
    QString set;     // the set's name (its file name without ".ka3")
    qint16 problem = 0; // from 1
    friend bool operator==(const ProblemOrigin &, const ProblemOrigin &) = default;
};

// One problem set: problem k is slot k of every array.
struct ProblemSet {
    qint16 mondai_last = 0;
    std::array<QString, 11> mondai_bun; // slot 10 never holds a problem
    std::array<QString, 11> kotae;      // slot 10 never holds a problem
    std::array<QString, 10> yomi_kanji;
    std::array<qint16, 10> ichi{};
    std::array<qint16, 10> mojisu{};
    // A set gathered from problems of other sets (today's review, the weak
    // kanji) holds where each of its slots came from, and its drill runs them
    // in this order; a set read from its file holds none.
    QList<ProblemOrigin> origins;
};

struct SharedState : ProblemSet {
    // settings
    QString hozon_basyo;
    QString font_name;
    bool font_bold = false;
    bool font_italic = false;
    bool seiseki_siyou = false;
    bool check_ari = true; // the writing check beside the model answer
    bool check_off_told = false; // told once this run that the check cannot run
    // switches
    bool oto_ari = false;
    bool kaki_mode = false;
    qint16 sen_futosa = 0; // 0..4
    // the drill being run: the learned content its record will carry
    QString gakusyu_naiyou;
    // the learner
    bool kojin_gakusyu = false;
    QString gakusyusya_mei;
};

namespace mkanji2 {
SharedState &state();
// Back to the values at process start (tests start every case from here).
void reset_state();
} // namespace mkanji2
