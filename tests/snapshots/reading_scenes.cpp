// The reading drill (a problem, a right answer with the bar at 30, a redo)
// and the score screen.

#include "core/cp932.h"
#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A shipped set, loaded as the title screen loads it for reading.
frmkanjiy1 *open_drill(SnapshotContext &context)
{
    auto &s = mkanji2::state();
    s.font_name = QStringLiteral("Klee One");
    s.oto_ari = true;
    read_problem_set(context.env.file(QStringLiteral("3年27 かわ 湖岸流深.ka3")), s, AnswerTarget::yomi_kanji);
    context.env.platform.random_values = {0.35, 0.8, 0.1, 0.6, 0.25, 0.9, 0.5, 0.05, 0.7};
    return qobject_cast<frmkanjiy1 *>(navigator::show_reading_drill());
}

QString expected(const frmkanjiy1 *drill)
{
    return mkanji2::state().kotae[static_cast<size_t>(drill->drill().problem())];
}

void press_keys(frmkanjiy1 *drill, const QString &text)
{
    for (const QChar kana : text)
        for (QPushButton *key : drill->lbl1)
            if (key->text() == QString(kana))
                key->click();
}

// Marks the current problem right and lets the pause run out.
void answer_right(frmkanjiy1 *drill)
{
    drill->txtkana->setText(expected(drill));
    drill->cmdtasikame->click();
    QCoreApplication::processEvents();
}

const SnapshotRegistration reading_problem{"reading_problem", [](SnapshotContext &context) {
    frmkanjiy1 *drill = open_drill(context);
    press_keys(drill, expected(drill).left(1));
    context.save(drill, QStringLiteral("reading_problem"));
}};

const SnapshotRegistration reading_maru{"reading_maru", [](SnapshotContext &context) {
    frmkanjiy1 *drill = open_drill(context);
    answer_right(drill);
    answer_right(drill);
    context.env.platform.pause = 60 * 60 * 1000;
    press_keys(drill, expected(drill));
    drill->cmdtasikame->click();
    context.save(drill, QStringLiteral("reading_maru"));
}};

// A ×, and the hint asked for during the pause.
const SnapshotRegistration reading_hint{"reading_hint", [](SnapshotContext &context) {
    frmkanjiy1 *drill = open_drill(context);
    context.env.platform.pause = 60 * 60 * 1000;
    press_keys(drill, QStringLiteral("あ"));
    drill->cmdtasikame->click();
    QMetaObject::invokeMethod(drill, "lblhinto_click");
    context.save(drill, QStringLiteral("reading_hint"));
}};

// The kana keys walked from the keyboard: the key in focus ringed.
const SnapshotRegistration reading_keys{"reading_keys", [](SnapshotContext &context) {
    frmkanjiy1 *drill = open_drill(context);
    QApplication::setActiveWindow(drill);
    drill->txtkana->setFocus();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Down}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QWidget *focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : drill->txtkana, &press);
    }
    context.save(drill, QStringLiteral("reading_keys"));
}};

const SnapshotRegistration reading_redo{"reading_redo", [](SnapshotContext &context) {
    frmkanjiy1 *drill = open_drill(context);
    answer_right(drill);
    drill->cmdmodoru->click();
    press_keys(drill, expected(drill).left(1));
    context.save(drill, QStringLiteral("reading_redo"));
}};

const SnapshotRegistration score{"score", [](SnapshotContext &context) {
    context.save(navigator::show_score(DrillResult{DrillMode::reading, QString(), 7, {}}), QStringLiteral("score"));
}};

// A table already holding its hundred records: the drill cannot be recorded.
const SnapshotRegistration score_table_full{"score_table_full", [](SnapshotContext &context) {
    QByteArray table = "100\r\n";
    for (int r = 0; r < 100; ++r)
        table += cp932::encode(QStringLiteral("\"\"\r\n\"26/04/01\"\r\n\"３年\"\r\n\"よむ,山\"\r\n\"50点\"\r\n")).value();
    context.env.write_bytes(QStringLiteral("kanji23.dat"), table);
    mkanji2::state().seiseki_siyou = true;
    context.save(navigator::show_score(DrillResult{DrillMode::reading, QStringLiteral("よむ,山"), 7, {}}),
                 QStringLiteral("score_table_full"));
}};

const SnapshotRegistration score_hundred{"score_hundred", [](SnapshotContext &context) {
    mkanji2::state().seiseki_siyou = true;
    context.save(navigator::show_score(DrillResult{DrillMode::reading, QString(), 10, {}}),
                 QStringLiteral("score_hundred"));
}};

} // namespace
