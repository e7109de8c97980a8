// Every shipped set in the real drills, headless, and no problem gives a
// message. The reading drill: each problem shows its kanji in the sentence, its
// reading can be entered on the kana keys and is marked right. The writing
// drill, started from the title screen: each problem shows its sentence with
// the marked kana over it, reveals its kanji and is marked right.

#include "app/register_windows.h"
#include "core/library_table.h"
#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"
#include "windows/writing/frmtegaki.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// Clicks the key of every kana; false when one has no key.
bool click_kana(frmkanjiy1 *drill, const QString &text)
{
    for (const QChar kana : text) {
        const auto key = std::find_if(drill->lbl1.cbegin(), drill->lbl1.cend(),
                                      [&](const QPushButton *k) { return k->text() == QString(kana); });
        if (key == drill->lbl1.cend())
            return false;
        click(*key);
    }
    return true;
}

// Lets the pause (0 ms in tests) and the closing drill run out.
void settle()
{
    for (int round = 0; round < 3; ++round) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One row a shipped set, by name.
void add_shipped_sets()
{
    QTest::addColumn<QString>("name");
    const LibraryTable table = read_library_table_file(qEnvironmentVariable("FUDEMARU_SOURCE") +
                                                       QStringLiteral("/assets/problems/library.tsv"));
    for (const LibrarySet &set : table.sets)
        QTest::newRow(qPrintable(set.name)) << set.name;
}

} // namespace

class TestShippedSetsInTheDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void every_problem_is_read_right_data() { add_shipped_sets(); }
    void every_problem_is_read_right();
    void every_problem_is_written_and_marked_right_data() { add_shipped_sets(); }
    void every_problem_is_written_and_marked_right();
};

void TestShippedSetsInTheDrill::every_problem_is_read_right()
{
    QFETCH(QString, name);
    TestEnvironment env;
    env.copy_built_program_folder();
    auto &s = mkanji2::state();
    s.font_name = QStringLiteral("Klee One");
    QVERIFY(read_problem_set(env.file(name + QStringLiteral(".ka3")), s, AnswerTarget::yomi_kanji));
    auto *drill = qobject_cast<frmkanjiy1 *>(navigator::show_reading_drill());
    QVERIFY(drill);
    QApplication::setActiveWindow(drill);
    for (int n = 0; n < 10; ++n) {
        const int k = drill->drill().problem();
        const QString question = s.mondai_bun[k];
        const QString reading = question.mid(s.ichi[k] - 1, s.mojisu[k]);
        QCOMPARE(drill->lblmondai->text(),
                 question.left(s.ichi[k] - 1) + s.yomi_kanji[k] + question.mid(s.ichi[k] - 1 + s.mojisu[k]));
        QVERIFY2(click_kana(drill, reading), qPrintable(reading));
        QCOMPARE(drill->txtkana->text(), reading);
        click(drill->cmdtasikame);
        QCOMPARE(drill->lblmaru->text(), QStringLiteral("○"));
        settle();
    }
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score);
    QCOMPARE(int(score->result.seikai_su), 10);
}

void TestShippedSetsInTheDrill::every_problem_is_written_and_marked_right()
{
    QFETCH(QString, name);
    TestEnvironment env;
    env.copy_built_program_folder();
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.font_name = QStringLiteral("Klee One");
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QVERIFY(title);
    title->opkaki->click();
    const auto listed = title->File1->findItems(name, Qt::MatchExactly);
    QCOMPARE(listed.size(), 1);
    title->File1->setCurrentItem(listed.constFirst());
    click(title->cmdok);
    settle();
    auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill && drill->isVisible());
    QCOMPARE(s.gakusyu_naiyou, QStringLiteral("かく,") + name);
    for (int n = 0; n < 10; ++n) {
        const int k = drill->drill().problem();
        const QString question = s.mondai_bun[k];
        QCOMPARE(drill->lblmondai->text(), question);
        QVERIFY(drill->lblkana->isVisible());
        QCOMPARE(drill->lblkana->text(), question.mid(s.ichi[k] - 1, s.mojisu[k]));
        // The marked kana stands within the sentence's line.
        QVERIFY(drill->lblkana->geometry().right() <= drill->lblmondai->geometry().right());
        click(drill->cmdtasikame);
        QCOMPARE(drill->lblkotae->text(), s.kotae[k]);
        click(drill->cmdmaru);
        QCOMPARE(drill->lblkotae->text(), QStringLiteral("○"));
        if (n == 9)
            env.platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                    MessageButtons::yes_no, MessageAnswer::no);
        click(drill->cmdtugi);
    }
    settle();
    env.platform.verify_all_boxes_shown();
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score && score->isVisible());
    QCOMPARE(int(score->result.seikai_su), 10);
}

REGISTER_TEST(TestShippedSetsInTheDrill)
#include "test_shipped_sets_in_the_drill.moc"
