// Every shipped set in the real reading drill, headless: each problem shows
// its kanji in the sentence, its reading can be entered on the kana keys and
// is marked right, and no problem gives a message.

#include "core/library_table.h"
#include "core/problem_set_file.h"
#include "core/shared_state.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

class TestShippedSetsInTheDrill : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void every_problem_is_read_right_data();
    void every_problem_is_read_right();
};

void TestShippedSetsInTheDrill::every_problem_is_read_right_data()
{
    QTest::addColumn<QString>("name");
    const LibraryTable table = read_library_table_file(qEnvironmentVariable("FUDEMARU_SOURCE") +
                                                       QStringLiteral("/assets/problems/library.tsv"));
    for (const LibrarySet &set : table.sets)
        QTest::newRow(qPrintable(set.name)) << set.name;
}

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
        const int k = drill->mondai_jyun[static_cast<size_t>(drill->mondai_no)];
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
    QCOMPARE(int(s.seikai_su), 10);
}

REGISTER_TEST(TestShippedSetsInTheDrill)
#include "test_shipped_sets_in_the_drill.moc"
