// The reading drill after each kind of ×: the pupil's answer struck through
// beside the right reading, and the kind line where a common slip fits. The
// score screen's kind line and missed problems at 0, 60 and 100 points, and
// after a drill over the missed problems.

#include "core/cp932.h"
#include "core/drill_result.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

struct Slip {
    const char *scene;
    QString sentence;
    QString kanji;
    int ichi;
    int mojisu;
    QString answer;
};

// The drill on a set whose first problem (every draw 0 shows slot 0 first)
// is the slip's, answered with it and held in its pause.
void show_slip(SnapshotContext &context, const Slip &slip)
{
    auto &s = mkanji2::state();
    s.font_name = QStringLiteral("Klee One");
    s.oto_ari = true;
    s.mondai_last = 0;
    s.mondai_bun[0] = slip.sentence;
    s.yomi_kanji[0] = slip.kanji;
    s.ichi[0] = static_cast<qint16>(slip.ichi);
    s.mojisu[0] = static_cast<qint16>(slip.mojisu);
    for (int k = 1; k < 10; ++k) { // the rest empty, as a one-problem set leaves them
        s.mondai_bun[k].clear();
        s.ichi[k] = 1;
        s.mojisu[k] = 0;
    }
    context.env.platform.random_values = {0.0};
    auto *drill = qobject_cast<frmkanjiy1 *>(navigator::show_reading_drill());
    context.env.platform.pause = 60 * 60 * 1000;
    drill->txtkana->setText(slip.answer);
    drill->cmdtasikame->click();
    context.save(drill, QString::fromLatin1(slip.scene));
}

const Slip slips[] = {
    {"reading_batu_okurigana", QStringLiteral("でんきをけす"), QStringLiteral("消"), 5, 1, QStringLiteral("けす")},
    {"reading_batu_katakana", QStringLiteral("さかなをかう"), QStringLiteral("魚"), 1, 3, QStringLiteral("サカナ")},
    {"reading_batu_small", QStringLiteral("がっこうへいく"), QStringLiteral("学校"), 1, 4, QStringLiteral("がつこう")},
    {"reading_batu_voicing", QStringLiteral("びょういんへいく"), QStringLiteral("病院"), 1, 5,
     QStringLiteral("ひょういん")},
    {"reading_batu_other", QStringLiteral("やまにのぼる"), QStringLiteral("登"), 4, 2, QStringLiteral("あがる")},
    {"reading_batu_empty", QStringLiteral("やまにのぼる"), QStringLiteral("登"), 4, 2, QString()},
};

const SnapshotRegistration batu_okurigana{"reading_batu_okurigana", [](SnapshotContext &c) { show_slip(c, slips[0]); }};
const SnapshotRegistration batu_katakana{"reading_batu_katakana", [](SnapshotContext &c) { show_slip(c, slips[1]); }};
const SnapshotRegistration batu_small{"reading_batu_small", [](SnapshotContext &c) { show_slip(c, slips[2]); }};
const SnapshotRegistration batu_voicing{"reading_batu_voicing", [](SnapshotContext &c) { show_slip(c, slips[3]); }};
const SnapshotRegistration batu_other{"reading_batu_other", [](SnapshotContext &c) { show_slip(c, slips[4]); }};
const SnapshotRegistration batu_empty{"reading_batu_empty", [](SnapshotContext &c) { show_slip(c, slips[5]); }};

// A drill of ten whose first `right` problems scored.
DrillResult drill_of_ten(int right, bool over_missed = false, int asked = 10)
{
    const QStringList kanji{"駅", "暑", "寒", "植", "宿題", "病院", "起", "魚", "庭", "泳"};
    const QStringList readings{"えき", "あつ", "さむ", "うえ", "しゅくだい", "びょういん", "おき", "さかな", "にわ", "およ"};
    DrillResult result{DrillMode::reading, QStringLiteral("よむ,たび"), static_cast<qint16>(right), {}};
    result.over_missed = over_missed;
    for (int i = 0; i < asked; ++i) {
        ProblemResult problem;
        problem.index = static_cast<qint16>(i);
        problem.right = i < right;
        problem.kanji = kanji[i];
        problem.reading = readings[i];
        result.problems << problem;
    }
    return result;
}

const SnapshotRegistration score_zero{"score_missed_0", [](SnapshotContext &c) {
    c.save(navigator::show_score(drill_of_ten(0)), QStringLiteral("score_missed_0"));
}};
const SnapshotRegistration score_sixty{"score_missed_60", [](SnapshotContext &c) {
    mkanji2::state().seiseki_siyou = true;
    c.save(navigator::show_score(drill_of_ten(6)), QStringLiteral("score_missed_60"));
}};
const SnapshotRegistration score_all{"score_missed_100", [](SnapshotContext &c) {
    mkanji2::state().seiseki_siyou = true;
    c.save(navigator::show_score(drill_of_ten(10)), QStringLiteral("score_missed_100"));
}};
const SnapshotRegistration score_redo{"score_missed_redo", [](SnapshotContext &c) {
    c.save(navigator::show_score(drill_of_ten(2, true, 3)), QStringLiteral("score_missed_redo"));
}};

// A full results table: the line that the drill could not be recorded, with the missed problems.
const SnapshotRegistration score_full{"score_missed_full_table", [](SnapshotContext &c) {
    QString text = QStringLiteral("100\r\n");
    for (int r = 0; r < 100; ++r)
        text += QStringLiteral("\"\"\r\n\"26/04/01\"\r\n\"３年\"\r\n\"よむ,たび\"\r\n\"50点\"\r\n");
    c.env.write_bytes(QStringLiteral("kanji23.dat"), cp932::encode(text).value());
    mkanji2::state().seiseki_siyou = true;
    c.save(navigator::show_score(drill_of_ten(4)), QStringLiteral("score_missed_full_table"));
}};

} // namespace
