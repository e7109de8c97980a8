#pragma once
// What the reading tests share: problems put into the shared state as the
// title screen leaves them, the drill opened through the navigator, and the
// kana keys clicked as a pupil would.

#include <QList>
#include <QMetaType>
#include <QString>

class frmkanjiy1;
class QPushButton;
class QWidget;
class TestEnvironment;

struct Problem {
    QString question;
    QString kanji;
    int position;
    int length;
};
Q_DECLARE_METATYPE(Problem)

// Ten problems whose readings are all on the kana keys; readings by index:
// えき あつ さむ うえ しゅくだい びょういん おき さかな にわ およ.
QList<Problem> sample_problems();

// Fills slots 0..n-1 as the title screen does for the reading drill, with
// the rest empty, as a set of fewer problems leaves them.
void load_problems(const QList<Problem> &problems);

// The sample problems as the set "tabi.ka3" in the program folder.
void write_sample_set(const TestEnvironment &env);

// The reading drill, loaded and shown through the navigator.
frmkanjiy1 *open_drill();

// The key that carries this kana; fails the test when there is none.
QPushButton *key_for(frmkanjiy1 *drill, QChar kana);

// Clicks the kana keys for each character of the text, in order.
void click_kana(frmkanjiy1 *drill, const QString &text);

// Clicks a widget with the left mouse button in its middle.
void click(QWidget *widget);

// Lets the pause (0 ms in tests) and any window closing run out.
void settle();

// The reading the drill now expects.
QString expected_reading(const frmkanjiy1 *drill);

// Answers the ten problems in turn on the keys, the first `right` of them
// right and the rest wrong, each marked with たしかめる.
void answer_problems(frmkanjiy1 *drill, int right);
