// Practice across days on the real windows, headless, on the scripted clock:
// a learner whose log has dated drills of the library's sets sees today's
// review with the right count, the drill holds exactly the due problems, its
// answers move them (the count checked the next day) and the score screen
// says how many moved on; the weak kanji's drill; the marks in the set list;
// the badges as drawn; and none of it with no learner chosen or with the
// results table off.

#include "app/register_windows.h"
#include "core/cp932.h"
#include "core/gathered_set.h"
#include "core/problem_log.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/practice_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmtokuten.h"
#include "windows/title/frmhyosi.h"
#include "windows/title/set_marks.h"
#include "windows/writing/frmtegaki.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTest>
#include <QtMath>

namespace {

const QString learner = QStringLiteral("はなこ");

frmhyosi *show_title()
{
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QApplication::setActiveWindow(title);
    return title;
}

void choose_learner(bool results_on = true)
{
    auto &s = mkanji2::state();
    s.hozon_basyo = QStringLiteral("app_path");
    s.seiseki_siyou = results_on;
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = learner;
}

// The kanji the drill asks, in its order.
QStringList drill_kanji()
{
    const auto &s = mkanji2::state();
    QStringList kanji;
    for (qsizetype k = 0; k < s.origins.size(); ++k)
        kanji << (s.kaki_mode ? s.kotae[static_cast<size_t>(k)] : s.yomi_kanji[static_cast<size_t>(k)]);
    return kanji;
}

// Answers every problem of the open reading drill, right unless its kanji is
// one of `wrong`, on to the score screen.
void answer_reading(const QStringList &wrong)
{
    auto *drill = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
    QVERIFY(drill);
    const int length = drill->drill().length();
    for (int k = 0; k < length; ++k) {
        const auto slot = static_cast<size_t>(drill->drill().problem());
        const QString reading = expected_reading(drill);
        const bool right = !wrong.contains(mkanji2::state().yomi_kanji[slot]);
        drill->txtkana->setText(right ? reading : reading + QStringLiteral("あ"));
        click(drill->cmdtasikame);
        settle();
    }
    QVERIFY(find_window(QStringLiteral("frmtokuten")));
}

// The learner's files as an older library wrote them: each set recorded
// under the name it had then.
void record_under_old_names(const TestEnvironment &env, const QList<std::pair<QString, QString>> &old_names)
{
    const QString results = results_file::name_for(true, learner);
    for (const QString &file : {results, problem_log::path_for(env.file(results))}) {
        QByteArray bytes = env.read_bytes(file);
        for (const auto &[now, then] : old_names)
            bytes.replace(*cp932::encode(u',' + now), *cp932::encode(u',' + then));
        env.write_bytes(file, bytes);
    }
}

QList<results_file::Record> records(const TestEnvironment &env)
{
    return results_file::read(env.file(results_file::name_for(true, learner))).records;
}

} // namespace

class TestReviewWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void init()
    {
        env_ = std::make_unique<TestEnvironment>();
        env_->copy_built_program_folder();
        sets_ = program_folder_sets(env_->program_folder());
        today_ = env_->platform.clock.date();
    }
    void cleanup()
    {
        close_all_windows();
        env_.reset();
    }
    void the_review_over_two_days();
    void a_writing_review();
    void the_weak_kanji();
    void marks_in_the_set_list();
    void history_under_old_set_names();
    void badges_as_drawn_data();
    void badges_as_drawn();
    void nothing_without_a_learner_data();
    void nothing_without_a_learner();

private:
    QString kanji(int set, int problem) const { return kanji_of(env_->program_folder(), sets_[set], problem); }
    std::unique_ptr<TestEnvironment> env_;
    QStringList sets_;
    QDate today_;
};

void TestReviewWindows::the_review_over_two_days()
{
    // Set 4 missed 3 and 7 five days ago and right on the next day (due again
    // yesterday); set 5 missed 2 and 9 yesterday (due today); set 7 missed 5
    // today (due tomorrow); writing missed one of its own yesterday.
    write_practice(env_->program_folder(), learner,
                   {{sets_[4], false, today_.addDays(-5), {3, 7}},
                    {sets_[4], false, today_.addDays(-4), {}},
                    {sets_[5], false, today_.addDays(-1), {2, 9}},
                    {sets_[7], false, today_, {5}, QTime(8, 0)},
                    {sets_[6], true, today_.addDays(-1), {1}}});
    const QStringList due{kanji(4, 3), kanji(4, 7), kanji(5, 2), kanji(5, 9)};
    QCOMPARE(QSet<QString>(due.begin(), due.end()).size(), 4);
    choose_learner();
    frmhyosi *title = show_title();
    QVERIFY(title->cmdfukusyu->isVisible());
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 4"));
    // The writing drill has its own.
    click(title->opkaki);
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 1"));
    click(title->opyomi);

    click(title->cmdfukusyu);
    settle();
    QVERIFY(!find_window(QStringLiteral("frmhyosi")));
    auto &s = mkanji2::state();
    QCOMPARE(s.gakusyu_naiyou, QStringLiteral("よむ,きょうのふくしゅう"));
    // Exactly the due problems, most overdue first, from the problems where they were met.
    QCOMPARE(drill_kanji(), due);
    QCOMPARE(s.origins, (QList<ProblemOrigin>{{sets_[4], 3}, {sets_[4], 7}, {sets_[5], 2}, {sets_[5], 9}}));
    auto *drill = qobject_cast<frmkanjiy1 *>(find_window(QStringLiteral("frmkanjiy1")));
    QCOMPARE(drill->drill().length(), 4);

    answer_reading({kanji(5, 9)});
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QCOMPARE(score->Label2->text(), QStringLiteral("30"));
    QVERIFY(score->lblsusumu->isVisible());
    QCOMPARE(score->lblsusumu->text(), QStringLiteral("3この 字が 一つ 先に すすんだよ"));
    // Whole, and clear of the points and the buttons.
    const QRect said = score->lblsusumu->geometry();
    QVERIFY(QFontMetrics(score->lblsusumu->font()).horizontalAdvance(score->lblsusumu->text()) <= said.width());
    for (const QWidget *other : std::initializer_list<const QWidget *>{score->Label1, score->Label2, score->cmdkekka,
                                                                      score->Command1, score->Command3})
        QVERIFY2(!said.intersects(other->geometry()), qPrintable(other->objectName()));
    QCOMPARE(records(*env_).last()[3], QStringLiteral("よむ,きょうのふくしゅう"));
    QCOMPARE(records(*env_).last()[4], QStringLiteral("30点"));
    // Logged under the sets the problems came from.
    const auto lines = problem_log::read(problem_log::path_for(env_->file(results_file::name_for(true, learner))));
    QCOMPARE(lines->last().content, QStringLiteral("よむ,") + sets_[5]);
    QCOMPARE(lines->last().problem, 9);
    QVERIFY(!lines->last().right);

    // Back at the title the same day: the one missed again is due tomorrow.
    click(score->Command2);
    settle();
    title = qobject_cast<frmhyosi *>(find_window(QStringLiteral("frmhyosi")));
    QVERIFY(!title->cmdfukusyu->isVisible());
    close_all_windows();

    // The next day: it and the one set 7 missed.
    env_->platform.clock = env_->platform.clock.addDays(1);
    title = show_title();
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 2"));
    click(title->cmdfukusyu);
    settle();
    QCOMPARE(drill_kanji(), (QStringList{kanji(5, 9), kanji(7, 5)}));
    close_all_windows();
    // A week on, those moved on have come round again: 3 days out for set 5's,
    // 7 for set 4's (they had moved on once before).
    env_->platform.clock = env_->platform.clock.addDays(6);
    title = show_title();
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 5"));
}

void TestReviewWindows::a_writing_review()
{
    // Two kanji missed in writing yesterday, one in reading: the writing drill has two.
    write_practice(env_->program_folder(), learner,
                   {{sets_[8], true, today_.addDays(-1), {2, 6}}, {sets_[9], false, today_.addDays(-1), {1}}});
    choose_learner();
    frmhyosi *title = show_title();
    click(title->opkaki);
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 2"));
    click(title->cmdfukusyu);
    settle();
    QCOMPARE(mkanji2::state().gakusyu_naiyou, QStringLiteral("かく,きょうのふくしゅう"));
    QCOMPARE(drill_kanji(), (QStringList{kanji(8, 2), kanji(8, 6)}));
    auto *drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill);
    QCOMPARE(drill->drill().length(), 2);
    // The first written right, the second not; the end question comes after the second.
    for (int k = 0; k < 2; ++k) {
        click(drill->cmdtasikame);
        click(k == 0 ? drill->cmdmaru : drill->cmdbatu);
        if (k == 1)
            env_->platform.expect_box(QStringLiteral("今までの答えを見ますか"), QStringLiteral("おわりです"),
                                      MessageButtons::yes_no, MessageAnswer::no);
        click(drill->cmdtugi);
    }
    settle();
    env_->platform.verify_all_boxes_shown();
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(score);
    QCOMPARE(score->Label2->text(), QStringLiteral("10"));
    QCOMPARE(score->lblsusumu->text(), QStringLiteral("1この 字が 一つ 先に すすんだよ"));
    QCOMPARE(records(*env_).last()[3], QStringLiteral("かく,きょうのふくしゅう"));

    // Again: the same two problems, in the same order.
    click(score->Command1);
    settle();
    drill = qobject_cast<frmtegaki *>(find_window(QStringLiteral("frmtegaki")));
    QVERIFY(drill);
    QCOMPARE(drill->drill().length(), 2);
    QCOMPARE(drill_kanji(), (QStringList{kanji(8, 2), kanji(8, 6)}));
}

void TestReviewWindows::the_weak_kanji()
{
    // Twelve kanji missed, some more often: the ten missed most, in the mode chosen.
    QList<PracticeDrill> drills;
    for (int day = 0; day < 3; ++day)
        drills << PracticeDrill{sets_[10], false, today_.addDays(-20 + day), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    drills << PracticeDrill{sets_[11], false, today_.addDays(-10), {1, 2}};
    drills << PracticeDrill{sets_[12], true, today_.addDays(-10), {1, 2, 3}};
    write_practice(env_->program_folder(), learner, drills);
    choose_learner();
    frmhyosi *title = show_title();
    QVERIFY(title->cmdnigate->isVisible());
    QCOMPARE(title->cmdnigate->text(), QStringLiteral("にがてな字"));
    click(title->cmdnigate);
    settle();
    QCOMPARE(mkanji2::state().gakusyu_naiyou, QStringLiteral("よむ,にがてな字"));
    QStringList expected;
    for (int k = 1; k <= 10; ++k)
        expected << kanji(10, k);
    QStringList asked = drill_kanji();
    std::sort(expected.begin(), expected.end());
    std::sort(asked.begin(), asked.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    // Set 10 may ask a kanji twice; then set 11's make up the ten.
    QVERIFY(asked.size() == 10);
    for (const QString &k : expected)
        QVERIFY2(asked.contains(k), qPrintable(k));
    answer_reading({});
    QCOMPARE(records(*env_).last()[3], QStringLiteral("よむ,にがてな字"));
    QCOMPARE(records(*env_).last()[4], QStringLiteral("100点"));
    // Not a review: nothing said of moving on.
    auto *score = qobject_cast<frmtokuten *>(find_window(QStringLiteral("frmtokuten")));
    QVERIFY(!score->lblsusumu->isVisible());
}

void TestReviewWindows::marks_in_the_set_list()
{
    write_practice(env_->program_folder(), learner,
                   {{sets_[0], false, today_.addDays(-9), {1, 2}},
                    {sets_[0], false, today_.addDays(-8), {}},
                    {sets_[0], false, today_.addDays(-7), {4}},
                    {sets_[1], false, today_.addDays(-6), {1, 2, 3}},
                    {sets_[3], false, today_.addDays(-5), {1, 2, 3, 4, 5, 6}},
                    {sets_[0], true, today_.addDays(-4), {1, 2, 3, 4, 5}}});
    choose_learner();
    frmhyosi *title = show_title();
    const auto best = [&](int row) { return title->File1->item(row)->data(set_marks::best_role); };
    const auto next = [&](int row) { return title->File1->item(row)->data(set_marks::next_role).toBool(); };
    QCOMPARE(best(0), QVariant(100));
    QCOMPARE(best(1), QVariant(70));
    QVERIFY(!best(2).isValid());
    QCOMPARE(best(3), QVariant(40));
    QCOMPARE(QList<bool>({next(0), next(1), next(2), next(3)}), (QList<bool>{false, false, true, false}));
    // The entries keep the sets' names: sorting and choosing are as before.
    QCOMPARE(title->File1->item(0)->text(), sets_[0]);
    // Each whole name still in view after the column of marks.
    const QFontMetrics metrics(title->File1->font());
    for (int row = 0; row < title->File1->count(); ++row)
        QVERIFY2(metrics.height() + metrics.horizontalAdvance(title->File1->item(row)->text())
                     <= title->File1->viewport()->width(),
                 qPrintable(title->File1->item(row)->text()));
    title->File1->setCurrentRow(2);
    QVERIFY(title->cmdok->isEnabled());
    click(title->cmdok);
    settle();
    QCOMPARE(mkanji2::state().gakusyu_naiyou, QStringLiteral("よむ,") + sets_[2]);
    close_all_windows();

    // In writing only set 0 was done, at 50 points.
    title = show_title();
    click(title->opkaki);
    QCOMPARE(best(0), QVariant(50));
    QVERIFY(!best(1).isValid());
    QCOMPARE(QList<bool>({next(0), next(1)}), (QList<bool>{false, true}));
}

void TestReviewWindows::history_under_old_set_names()
{
    write_practice(env_->program_folder(), learner,
                   {{sets_[0], false, today_.addDays(-9), {}},
                    {sets_[1], false, today_.addDays(-8), {1, 2}},
                    {sets_[5], false, today_.addDays(-1), {2, 9}},
                    {sets_[6], true, today_.addDays(-3), {}}});
    QCOMPARE(sets_[5], QStringLiteral("3年06 いえ 部屋庭族階"));
    record_under_old_names(*env_, {{sets_[0], QStringLiteral("３年01 はる 委員係式")},
                                   {sets_[1], QStringLiteral("３年02 くみ 級練習始開")},
                                   {sets_[5], QStringLiteral("３年05 いえ 部屋庭族階")},
                                   {sets_[6], QStringLiteral("3年06 かじ 皿湯消箱庫")}});
    const QString results = results_file::name_for(true, learner);
    const QByteArray results_bytes = env_->read_bytes(results);
    const QByteArray log_bytes = env_->read_bytes(problem_log::path_for(env_->file(results)));
    QVERIFY(results_bytes.contains(*cp932::encode(QStringLiteral("３年05 いえ"))));
    choose_learner();
    frmhyosi *title = show_title();
    const auto row = [&](const QString &name) {
        const auto found = title->File1->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    };
    const auto best = [&](const QString &name) { return row(name)->data(set_marks::best_role); };
    const auto next = [&](const QString &name) { return row(name)->data(set_marks::next_role).toBool(); };
    // As if the sets had been drilled under the names they have now.
    QCOMPARE(best(sets_[0]), QVariant(100));
    QCOMPARE(best(sets_[1]), QVariant(80));
    QCOMPARE(best(sets_[5]), QVariant(80));
    QVERIFY(next(sets_[2]));
    QVERIFY(!next(sets_[0]));
    // Today's review asks what the old-named drills missed.
    const QStringList due{kanji(1, 1), kanji(1, 2), kanji(5, 2), kanji(5, 9)};
    QCOMPARE(QSet<QString>(due.begin(), due.end()).size(), 4);
    QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 4"));
    click(title->opkaki);
    QCOMPARE(best(sets_[6]), QVariant(100));
    click(title->opyomi);
    // Looking changed no file.
    QCOMPARE(env_->read_bytes(results), results_bytes);
    QCOMPARE(env_->read_bytes(problem_log::path_for(env_->file(results))), log_bytes);

    click(title->cmdfukusyu);
    settle();
    QCOMPARE(drill_kanji(), due);
    QCOMPARE(mkanji2::state().origins,
             (QList<ProblemOrigin>{{sets_[1], 1}, {sets_[1], 2}, {sets_[5], 2}, {sets_[5], 9}}));
    answer_reading({});
    // Logged under the set's name now; what was there before stays as it was.
    const QByteArray log_after = env_->read_bytes(problem_log::path_for(env_->file(results)));
    QVERIFY(log_after.startsWith(log_bytes));
    const auto lines = problem_log::read(problem_log::path_for(env_->file(results)));
    QCOMPARE(lines->last().content, QStringLiteral("よむ,") + sets_[5]);
    close_all_windows();

    // A teacher's set that carries an old name is that set, not the library's.
    QVERIFY(QFile::copy(env_->file(sets_[0] + QStringLiteral(".ka3")),
                        env_->file(QStringLiteral("３年01 はる 委員係式.ka3"))));
    title = show_title();
    QCOMPARE(best(QStringLiteral("３年01 はる 委員係式")), QVariant(100));
    QVERIFY(!best(sets_[0]).isValid());
    QVERIFY(next(sets_[0]));
}

void TestReviewWindows::badges_as_drawn_data()
{
    QTest::addColumn<int>("best");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<bool>("star");
    QTest::addColumn<bool>("next");
    QTest::newRow("all right: a gold star, a point up") << 100 << QColor(0xFF, 0xD0, 0x20) << true << false;
    QTest::newRow("not all right: a round badge") << 70 << QColor(0xE0, 0xFF, 0xE0) << false << false;
    QTest::newRow("a round badge under the next tag") << 70 << QColor(0xE0, 0xFF, 0xE0) << false << true;
}

// Painted large: between the star's points there is no ink where the round
// badge is filled, the points are written in a face sized to the badge, the
// tag's words in one sized to its band, and the painter is left as it was.
void TestReviewWindows::badges_as_drawn()
{
    QFETCH(int, best);
    QFETCH(QColor, fill);
    QFETCH(bool, star);
    QFETCH(bool, next);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QStandardItemModel model;
    auto *entry = new QStandardItem(QStringLiteral("はる"));
    entry->setData(best, set_marks::best_role);
    entry->setData(next ? QVariant(true) : QVariant(), set_marks::next_role);
    model.appendRow(entry);
    set_marks::Delegate delegate;
    delegate.set_shown(true);
    QStyleOptionViewItem option;
    option.font.setPixelSize(200);
    option.state = QStyle::State_Enabled;
    const int line = QFontMetrics(option.font).height();
    const int band = delegate.sizeHint(option, model.index(0, 0)).height()
                     - QStyledItemDelegate().sizeHint(option, model.index(0, 0)).height();
    QCOMPARE(band > 0, next);
    option.rect = QRect(0, 0, 8 * line, delegate.sizeHint(option, model.index(0, 0)).height());
    QImage picture(option.rect.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    delegate.paint(&painter, option, model.index(0, 0));
    // Left as it was found: what the list paints next is not moved or tinted.
    QVERIFY(painter.worldTransform().isIdentity());
    QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    if (next) {
        // Inside the orange tag, the rows its white words take: most of the band.
        int top = band, bottom = -1;
        for (int y = band / 6; y < band; ++y)
            for (int x = line + band; x < 3 * line; ++x)
                if (qGray(picture.pixel(x, y)) > 250) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(bottom - top > band / 3, qPrintable(QStringLiteral("%1 of %2").arg(bottom - top).arg(band)));
    }
    // The badge sits in the first square of the row under the tag.
    const QPointF centre(line / 2.0, band + (option.rect.height() - band) / 2.0);
    const double reach = line * 0.3;
    const auto at = [&](double degrees) {
        const double angle = qDegreesToRadians(degrees);
        return picture.pixelColor((centre + reach * QPointF(std::cos(angle), std::sin(angle))).toPoint());
    };
    QCOMPARE(at(-90), fill); // the top point
    QCOMPARE(at(-54), star ? QColor(Qt::white) : fill); // between two points
    QCOMPARE(at(-18), fill);
    QCOMPARE(at(54), fill);
    // The points' digits, in the dark green of the text.
    int top = line, bottom = -1;
    for (int y = band; y < option.rect.height(); ++y)
        for (int x = 0; x < line; ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() < 0x30 && c.blue() < 0x30 && c.green() < 0x60) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    QVERIFY2(bottom - top > line / 8, qPrintable(QStringLiteral("%1 of %2").arg(bottom - top).arg(line)));
}

void TestReviewWindows::nothing_without_a_learner_data()
{
    QTest::addColumn<bool>("results_on");
    QTest::addColumn<bool>("named");
    QTest::newRow("results table off") << false << true;
    QTest::newRow("the everyone table") << true << false;
}

void TestReviewWindows::nothing_without_a_learner()
{
    QFETCH(bool, results_on);
    QFETCH(bool, named);
    write_practice(env_->program_folder(), learner,
                   {{sets_[0], false, today_.addDays(-1), {1, 2}}, {sets_[1], false, today_.addDays(-1), {}}});
    choose_learner(results_on);
    if (!named) {
        mkanji2::state().kojin_gakusyu = false;
        mkanji2::state().gakusyusya_mei.clear();
    }
    frmhyosi *title = show_title();
    QVERIFY(!title->cmdfukusyu->isVisible());
    QVERIFY(!title->cmdnigate->isVisible());
    for (int row = 0; row < title->File1->count(); ++row) {
        QVERIFY(!title->File1->item(row)->data(set_marks::best_role).isValid());
        QVERIFY(!title->File1->item(row)->data(set_marks::next_role).isValid());
    }
    // The rows are as tall as without any marks.
    const auto *marks = qobject_cast<const set_marks::Delegate *>(title->File1->itemDelegate());
    QVERIFY(marks && !marks->shown());

    // Switching the table on and choosing the learner brings them.
    if (!results_on) {
        env_->platform.expect_box(
            QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
            QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
        title->mnuonsiyou->trigger();
        env_->platform.verify_all_boxes_shown();
        QCOMPARE(title->cmdfukusyu->text(), QStringLiteral("きょうの ふくしゅう 2"));
        QVERIFY(title->cmdfukusyu->isVisible());
        QCOMPARE(title->File1->item(0)->data(set_marks::best_role), QVariant(80));
    }
}

REGISTER_TEST(TestReviewWindows)

#include "test_review_windows.moc"
