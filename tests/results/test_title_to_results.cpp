// From the title screen: the results table switched on, a learner added in
// the learner window, and the learner's table looked at.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/shared_state.h"
#include "tests/results/results_tests.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestTitleToResults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void learner_added_and_table_viewed_from_the_title();
};

void TestTitleToResults::learner_added_and_table_viewed_from_the_title()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    mkanji2::state().hozon_basyo = QStringLiteral("app_path");
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QVERIFY(title);
    env.platform.expect_box(
        QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
        QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
    title->mnuonsiyou->trigger();
    QVERIFY(title->cmdsiyosya->isVisible() && title->cmdseiseki->isVisible());

    bool learners_shown = false;
    while_modal<frmsiyousya>(QStringLiteral("frmsiyousya"), [&](frmsiyousya *learners) {
        learners_shown = learners->isVisible() && learners->isModal();
        QVERIFY(learners->Option1->isChecked());
        learners->Option3->click();
        type_text(learners->Text1, QStringLiteral("はなこ"));
        learners->Command2->click();
    });
    title->cmdsiyosya->click();
    QVERIFY(learners_shown);
    QVERIFY(mkanji2::state().kojin_gakusyu);
    QCOMPARE(mkanji2::state().gakusyusya_mei, QStringLiteral("はなこ"));
    QCOMPARE(env.read_bytes("k3siyou.dat"), cp932::encode(QStringLiteral(" 1 \r\nはなこ\r\n")).value());
    QCOMPARE(env.read_bytes("k3はなこ.dat"), QByteArray(" 0 \r\n"));

    bool results_shown = false;
    while_modal<frmkekka>(QStringLiteral("frmkekka"), [&](frmkekka *results) {
        results_shown = results->isVisible() && results->isModal();
        QCOMPARE(results->kiroku_su, 0);
        QCOMPARE(results->txtnamae->text(), QStringLiteral("はなこ"));
        results->cmdok->click();
    });
    title->cmdseiseki->click();
    QVERIFY(results_shown);
    // Nothing to record: the empty table is written back as the window writes it.
    QCOMPARE(env.read_bytes("k3はなこ.dat"), QByteArray("0\r\n"));
    QCOMPARE(env.read_bytes("kanji23.dat"), QByteArray("0\r\n"));
    QVERIFY(find_window(QStringLiteral("frmhyosi"))->isVisible());
}

REGISTER_TEST(TestTitleToResults)

#include "test_title_to_results.moc"
