// After × the pupil's answer stays, struck through, beside the right reading,
// with a kind line when a common slip fits; and romaji typed on a keyboard
// fills the answer box as kana. Scores and sounds stay as they were.

#include "app/register_windows.h"
#include "core/reading_mistake.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/reading/frmkanjiy1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestMistakes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void a_drill_with_each_kind_of_slip();
    void a_redo_shows_the_slip_too();
    void romaji_typed_on_the_window();
};

void TestMistakes::initTestCase()
{
    init_test_application();
    register_all_windows();
}

namespace {

struct Turn {
    Problem problem;
    QString answer;
    QString line; // the kind line; empty where none fits or the answer is right
};

// One problem for each kind of slip, an empty answer, another word, and right answers.
QList<Turn> turns()
{
    using namespace reading_mistake;
    return {
        {{QStringLiteral("でんきをけす"), QStringLiteral("消"), 5, 1}, QStringLiteral("けす"), okurigana},
        {{QStringLiteral("さかなをかう"), QStringLiteral("魚"), 1, 3}, QStringLiteral("サカナ"), katakana},
        {{QStringLiteral("がっこうへいく"), QStringLiteral("学校"), 1, 4}, QStringLiteral("がつこう"),
         QStringLiteral("ちいさい「っ」に きをつけよう")},
        {{QStringLiteral("びょういんへいく"), QStringLiteral("病院"), 1, 5}, QStringLiteral("ひょういん"), voicing},
        {{QStringLiteral("やまにのぼる"), QStringLiteral("登"), 4, 2}, QString(), QString()},
        {{QStringLiteral("うみでおよぐ"), QStringLiteral("泳"), 4, 2}, QStringLiteral("あそ"), QString()},
        {{QStringLiteral("しゅくだいをする"), QStringLiteral("宿題"), 1, 5}, QStringLiteral("しゆくだい"),
         QStringLiteral("ちいさい「ゅ」に きをつけよう")},
        {{QStringLiteral("えきまであるく"), QStringLiteral("駅"), 1, 2}, QStringLiteral("えき"), QString()},
        {{QStringLiteral("あついなつ"), QStringLiteral("暑"), 1, 2}, QStringLiteral("あつ"), QString()},
        {{QStringLiteral("にわにきをうえる"), QStringLiteral("植"), 6, 2}, QStringLiteral("うえ"), QString()},
    };
}

// Hiragana on the kana keys, anything else typed on the keyboard.
void enter(frmkanjiy1 *drill, const QString &answer)
{
    for (const QChar c : answer) {
        if (c >= u'ァ' && c <= u'ヶ')
            type_text(drill->txtkana, QString(c));
        else
            click_kana(drill, QString(c));
    }
}

QTimer *pause_timer(frmkanjiy1 *drill)
{
    for (QTimer *timer : drill->findChildren<QTimer *>())
        if (timer->isSingleShot() && timer->isActive())
            return timer;
    return nullptr;
}

// What a × shows: the answer struck through (when there was one) and the line.
void verify_slip(frmkanjiy1 *drill, const QString &answer, const QString &line)
{
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("×"));
    QCOMPARE(drill->lblanata->isVisibleTo(drill), !answer.isEmpty());
    QCOMPARE(drill->lblanata->text(), answer);
    QVERIFY(drill->lblanata->font().strikeOut());
    QVERIFY(drill->lblanata->font().pointSizeF() < drill->Label1->font().pointSizeF());
    QCOMPARE(drill->lblwake->isVisibleTo(drill), !line.isEmpty());
    QCOMPARE(drill->lblwake->text(), line);
    // Nothing covers the right reading or the mark.
    for (const QLabel *shown : {drill->lblanata, drill->lblwake})
        for (const QWidget *other : std::initializer_list<const QWidget *>{drill->Label1, drill->lblmaru, drill->lblmondai, drill->lblhinto})
            QVERIFY(!shown->isVisibleTo(drill) || !shown->geometry().intersects(other->geometry()));
}

} // namespace

void TestMistakes::a_drill_with_each_kind_of_slip()
{
    TestEnvironment env;
    const QList<Turn> all = turns();
    QList<Problem> problems;
    for (const Turn &turn : all)
        problems << turn.problem;
    load_problems(problems);
    env.platform.random_values = {0.0};
    env.platform.pause = 40;
    frmkanjiy1 *drill = open_drill();
    QVERIFY(drill);

    QStringList sounds;
    int right = 0;
    for (int position = 0; position < 10; ++position) {
        const int k = drill->drill().mondai_jyun()[position];
        const Turn &turn = all[k];
        const QString row = QStringLiteral("problem %1").arg(k);
        enter(drill, turn.answer);
        QCOMPARE(drill->txtkana->text(), turn.answer);
        click(drill->cmdtasikame);
        QCOMPARE(drill->Label1->text(), turn.problem.question.mid(turn.problem.position - 1, turn.problem.length));
        const bool is_right = turn.answer == expected_reading(drill);
        if (is_right) {
            ++right;
            QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
            QVERIFY2(!drill->lblanata->isVisibleTo(drill) && !drill->lblwake->isVisibleTo(drill), qPrintable(row));
        } else {
            verify_slip(drill, turn.answer, turn.line);
        }
        sounds << (is_right ? QStringLiteral("seikai.wav") : QStringLiteral("matigai.wav"));
        QCOMPARE(env.platform.sounds, sounds);
        QCOMPARE(drill->drill().seikai_su(), right);
        // A line to read holds the marking two and a half times as long; keys
        // and buttons still rest meanwhile.
        QTimer *pause = pause_timer(drill);
        QVERIFY(pause);
        QCOMPARE(pause->interval(), turn.line.isEmpty() || is_right ? 40 : 100);
        click_kana(drill, QStringLiteral("あ"));
        click(drill->cmdkesu);
        QCOMPARE(drill->txtkana->text(), turn.answer);
        QTRY_VERIFY_WITH_TIMEOUT(position == 9 || !drill->lblmaru->isVisibleTo(drill), 2000);
        if (position < 9) {
            QVERIFY(!drill->lblanata->isVisibleTo(drill));
            QVERIFY(!drill->lblwake->isVisibleTo(drill));
        }
    }
    QCOMPARE(right, 3);
    QTRY_VERIFY_WITH_TIMEOUT(find_window(QStringLiteral("frmtokuten")), 2000);
}

void TestMistakes::a_redo_shows_the_slip_too()
{
    TestEnvironment env;
    load_problems(sample_problems());
    env.platform.random_values = {0.0}; // 0 then 2: えき, then さむ
    frmkanjiy1 *drill = open_drill();
    click_kana(drill, QStringLiteral("えき"));
    click(drill->cmdtasikame);
    settle();
    click(drill->cmdmodoru);
    click_kana(drill, QStringLiteral("えぎ"));
    click(drill->cmdtasikame);
    verify_slip(drill, QStringLiteral("えぎ"), reading_mistake::voicing);
    QCOMPARE(env.platform.sounds, QStringList{QStringLiteral("seikai.wav")});
    QCOMPARE(drill->drill().seikai_su(), 1);
}

void TestMistakes::romaji_typed_on_the_window()
{
    TestEnvironment env;
    load_problems({
        {QStringLiteral("かわであそぶ"), QStringLiteral("川"), 1, 2},
        {QStringLiteral("えきまであるく"), QStringLiteral("駅"), 1, 2}, // shown last
        {QStringLiteral("がっこうへいく"), QStringLiteral("学校"), 1, 4},
        {QStringLiteral("あまいみかん"), QStringLiteral("蜜柑"), 4, 3},
    });
    env.platform.random_values = {0.0}; // slots 0, 2, 3, then the empty ones
    frmkanjiy1 *drill = open_drill();
    drill->txtkana->setFocus();

    QStringList seen;
    for (const QChar key : QStringLiteral("kawa")) {
        QTest::keyClick(drill->txtkana, key.toLatin1());
        seen << drill->txtkana->text();
    }
    QCOMPARE(seen, (QStringList{QStringLiteral("k"), QStringLiteral("か"), QStringLiteral("かw"), QStringLiteral("かわ")}));
    QTest::keyClick(drill->txtkana, Qt::Key_Return);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    settle();

    // Kana keys and typed romaji mix in the one box.
    click_kana(drill, QStringLiteral("が"));
    QTest::keyClicks(drill->txtkana, QStringLiteral("kkou"));
    QCOMPARE(drill->txtkana->text(), QStringLiteral("がっこう"));
    click(drill->cmdtasikame);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    settle();

    // A lone n at the end is ん once the answer is handed in.
    QTest::keyClicks(drill->txtkana, QStringLiteral("mikan"));
    QCOMPARE(drill->txtkana->text(), QStringLiteral("みかn"));
    QTest::keyClick(drill->txtkana, Qt::Key_Return);
    QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
    QCOMPARE(drill->txtkana->text(), QStringLiteral("みかん"));
    QCOMPARE(drill->drill().seikai_su(), 3);
}

REGISTER_TEST(TestMistakes)
#include "test_mistakes.moc"
