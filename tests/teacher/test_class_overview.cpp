// The class overview on a class of 30 learners × 50 drills: its figures
// against a count of what was written, sorting, opening a learner's results,
// and the CSV and PDF made from it.

#include "app/register_windows.h"
#include "core/class_export.h"
#include "core/class_name.h"
#include "core/cp932.h"
#include "core/csv.h"
#include "core/learner_records.h"
#include "core/results_file.h"
#include "core/shared_state.h"
#include "core/startup.h"
#include "core/teacher_lock.h"
#include "tests/support/class_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/frmtokuten.h"
#include "windows/results/progress_chart.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTabWidget>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <map>

namespace {

frmkurasu *open_overview()
{
    auto *window = qobject_cast<frmkurasu *>(navigator::show(WindowKind::class_overview));
    QApplication::processEvents();
    return window;
}

QString cell(const frmkurasu *window, int row, int column)
{
    const QTableWidgetItem *item = window->grdkurasu->item(row, column);
    return item ? item->text() : QString();
}

QStringList column(const frmkurasu *window, int c)
{
    QStringList cells;
    for (int r = 0; r < window->grdkurasu->rowCount(); ++r)
        cells << cell(window, r, c);
    return cells;
}

// The day the tests are run on: a Wednesday, in the fixture's second month.
const QDate today(2026, 5, 6);

QDate day_of(const FixtureDrill &drill) { return QDate::fromString(drill.lines[0].when.left(10), Qt::ISODate); }

// "湖(5) 橋(3)" as counted here: most first, equal counts by the kanji's code, at most five.
QString counted(const std::map<QString, int> &misses, int most)
{
    std::vector<std::pair<int, QString>> ranked;
    for (const auto &[kanji, count] : misses)
        ranked.emplace_back(-count, kanji);
    std::sort(ranked.begin(), ranked.end());
    QStringList parts;
    for (int k = 0; k < std::min<int>(most, int(ranked.size())); ++k)
        parts << QStringLiteral("%1(%2)").arg(ranked[k].second).arg(-ranked[k].first);
    return parts.join(u' ');
}

// What a teacher should read in a learner's row, counted from what was
// written: the drills from the first day on (every one when it is not valid).
QStringList expected_row(const FixtureLearner &learner, const QDate &from)
{
    QList<FixtureDrill> drills;
    QDate last;
    for (const FixtureDrill &drill : learner.drills) {
        if (!from.isValid() || day_of(drill) >= from)
            drills << drill;
        last = std::max(last, day_of(drill));
    }
    QStringList cells{learner.name.isEmpty() ? QStringLiteral("みんな") : learner.name,
                      QString::number(drills.size()), last.toString(QStringLiteral("yyyy/MM/dd"))};
    std::map<QString, int> misses[2];
    for (const bool writing : {false, true}) {
        int count = 0, sum = 0, last_points = 0;
        for (const FixtureDrill &drill : drills)
            if (drill.writing == writing) {
                ++count;
                sum += drill.points;
                last_points = drill.points;
                for (const problem_log::Line &line : drill.lines)
                    if (!line.right)
                        ++misses[writing][line.kanji];
            }
        cells << (count ? QString::number(last_points) : QString())
              << (count ? QString::number(double(sum) / count, 'f', 1) : QString());
    }
    cells << counted(misses[0], 5) << counted(misses[1], 5);
    return cells;
}

QStringList row_of(const frmkurasu *window, int r)
{
    QStringList cells;
    for (int c = 0; c < frmkurasu::column_count; ++c)
        cells << cell(window, r, c);
    return cells;
}

QByteArray run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace

class TestClassOverview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        init_test_application();
        register_all_windows();
    }

    void the_title_menu_opens_it_while_the_results_table_is_in_use();
    void only_with_the_teachers_pin_data();
    void only_with_the_teachers_pin();
    void figures_over_a_period_data();
    void figures_over_a_period();
    void sorting_and_opening_a_learner();
    void a_drill_past_100_counts_with_the_older_ones();
    void best_points_in_each_set();
    void sets_recorded_under_old_names();
    void misses_per_kanji_by_mode();
    void csv_pdf_and_paper_for_the_class();
    void a_formula_name_stays_text();
    void a_class_name_that_cannot_be_kept_is_told();
    void a_table_that_cannot_be_read_whole_is_marked();
    void a_repaired_log_is_marked_data();
    void a_repaired_log_is_marked();
    void a_cancelled_or_failed_save_data();
    void a_cancelled_or_failed_save();
    void results_window_shows_the_points_and_the_missed_kanji();
};

void TestClassOverview::the_title_menu_opens_it_while_the_results_table_is_in_use()
{
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 2, 3, 1);
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    QCOMPARE(title->mnukurasu->text(), QStringLiteral("クラスのようす"));
    QVERIFY(!title->mnukurasu->isEnabled());
    env.platform.expect_box(
        QStringLiteral("成績表を使用すると、学習した人ごとに成績が記録されます。\r成績表を使用しますか。"),
        QStringLiteral("成績表について"), MessageButtons::yes_no, MessageAnswer::yes);
    title->mnuonsiyou->trigger();
    QVERIFY(title->mnukurasu->isEnabled());
    int rows = 0;
    bool modal = false;
    QTimer::singleShot(0, [&] {
        if (auto *overview = qobject_cast<frmkurasu *>(find_window(QStringLiteral("frmkurasu")))) {
            rows = overview->grdkurasu->rowCount();
            modal = overview->isModal();
            overview->cmdok->click();
        }
    });
    title->mnukurasu->trigger();
    QCOMPARE(rows, 3);
    QVERIFY(modal);
    QVERIFY(!find_window(QStringLiteral("frmkurasu")));
}

void TestClassOverview::only_with_the_teachers_pin_data()
{
    QTest::addColumn<QStringList>("typed"); // one menu command for each; "" cancels
    QTest::addColumn<bool>("pin_set");
    QTest::addColumn<int>("opened");
    QTest::newRow("no PIN") << QStringList{QString()} << false << 1;
    QTest::newRow("cancelled") << QStringList{QString()} << true << 0;
    QTest::newRow("wrong") << QStringList{QStringLiteral("1111")} << true << 0;
    QTest::newRow("right") << QStringList{QStringLiteral("4711")} << true << 1;
    // The third wrong one locks: then not even the right one opens it.
    QTest::newRow("three wrong")
        << QStringList{QStringLiteral("1111"), QStringLiteral("2222"), QStringLiteral("3333"), QStringLiteral("4711")}
        << true << 0;
}

// Every pupil's scores and weak kanji are in it.
void TestClassOverview::only_with_the_teachers_pin()
{
    QFETCH(QStringList, typed);
    QFETCH(bool, pin_set);
    QFETCH(int, opened);
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 2, 3, 1);
    if (pin_set)
        QVERIFY(teacher_lock::set(QStringLiteral("4711"), 1000));
    auto &s = mkanji2::state();
    s.seiseki_siyou = true;
    auto *title = qobject_cast<frmhyosi *>(navigator::show_title());
    int shown = 0;
    for (int i = 0; i < typed.size(); ++i) {
        const bool locked = i == 3;
        if (pin_set && !locked)
            env.platform.pin_answers.enqueue(typed[i].isEmpty() ? std::nullopt : std::optional<QString>(typed[i]));
        if (pin_set && (locked || i == 2))
            env.platform.expect_box(QStringLiteral("かぎを３回まちがえたので、\r１分間はつかえません。"),
                                    QStringLiteral("せんせいのかぎ"), MessageButtons::ok);
        else if (typed[i].startsWith(u'1') || typed[i].startsWith(u'2'))
            env.platform.expect_box(QStringLiteral("かぎがちがいます。"), QStringLiteral("せんせいのかぎ"),
                                    MessageButtons::ok);
        QTimer::singleShot(0, [&] {
            if (QWidget *overview = find_window(QStringLiteral("frmkurasu"))) {
                ++shown;
                overview->close();
            }
        });
        title->mnukurasu->trigger();
        QCoreApplication::processEvents();
        env.platform.verify_all_boxes_shown();
    }
    QCOMPARE(shown, opened);
    QCOMPARE(env.platform.pin_boxes.size(), pin_set ? std::min<qsizetype>(typed.size(), 3) : 0);
}

void TestClassOverview::figures_over_a_period_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QDate>("from");
    QTest::newRow("this week") << int(class_summary::Period::this_week) << QDate(2026, 5, 4);
    QTest::newRow("this month") << int(class_summary::Period::this_month) << QDate(2026, 5, 1);
    QTest::newRow("all") << int(class_summary::Period::all) << QDate();
}

// Every figure of every row against a count of what was written, over the
// period chosen; the everyone table's 20 drills, all in April, only in all.
void TestClassOverview::figures_over_a_period()
{
    QFETCH(int, period);
    QFETCH(QDate, from);
    TestEnvironment env;
    env.platform.clock = QDateTime(today, QTime(9, 30));
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 30, 50, 20);
    QPointer<frmkurasu> window = open_overview();
    QCOMPARE(window->windowTitle(), QStringLiteral("クラスのようす"));
    QCOMPARE(window->cmbkikan->count(), 3);
    QCOMPARE(window->cmbkikan->itemText(period), class_export::period_names()[period]);
    QCOMPARE(window->cmbkikan->currentIndex(), int(class_summary::Period::all));
    window->cmbkikan->setCurrentIndex(period);
    const bool everyone = !from.isValid();
    QCOMPARE(window->grdkurasu->rowCount(), everyone ? 31 : 30);
    for (int r = 0; r < window->grdkurasu->rowCount(); ++r)
        QCOMPARE(row_of(window, r), expected_row(fixture.learners[r], from));
    // The class's most missed kanji below, counted over every learner and the everyone table.
    std::map<QString, int> misses[2];
    for (const FixtureLearner &learner : fixture.learners)
        for (const FixtureDrill &drill : learner.drills)
            if (everyone || day_of(drill) >= from)
                for (const problem_log::Line &line : drill.lines)
                    misses[drill.writing][line.kanji] += line.right ? 0 : 1;
    const QString joiner(QChar(0x2060));
    const QStringList lines = window->lblkurasu->text().remove(joiner).split(u'\n');
    QCOMPARE(lines, (QStringList{QStringLiteral("クラスでよみをまちがえる漢字：") + counted(misses[0], 10).replace(u' ', u'　'),
                                 QStringLiteral("クラスでかきをまちがえる漢字：") + counted(misses[1], 10).replace(u' ', u'　')}));
}

void TestClassOverview::sorting_and_opening_a_learner()
{
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 30, 50, 20);
    // One learner has done no reading drill: sorted below every number.
    bool keep_old = false;
    QVERIFY(results_file::write(env.file(QStringLiteral("k3すず.dat")),
                                {{QStringLiteral("すず"), QStringLiteral("26/04/08"), QStringLiteral("３年"),
                                  QStringLiteral("かく,はるのうた"), QStringLiteral("40点")}},
                                keep_old));
    QPointer<frmkurasu> window = open_overview();
    // Sorting: by the number a column holds, both ways, and back by name.
    QHeaderView *header = window->grdkurasu->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(frmkurasu::reading_average_column) + 5, 5));
    QStringList averages = column(window, frmkurasu::reading_average_column);
    QCOMPARE(cell(window, 0, frmkurasu::name_column), QStringLiteral("すず"));
    QCOMPARE(averages[0], QString());
    for (int r = 2; r < averages.size(); ++r)
        QVERIFY2(averages[r - 1].toDouble() <= averages[r].toDouble(), qPrintable(averages.join(u' ')));
    window->grdkurasu->sortByColumn(frmkurasu::reading_average_column, Qt::DescendingOrder);
    QCOMPARE(cell(window, 30, frmkurasu::name_column), QStringLiteral("すず"));
    window->grdkurasu->sortByColumn(frmkurasu::drills_column, Qt::DescendingOrder);
    QCOMPARE(cell(window, 30, frmkurasu::name_column), QStringLiteral("すず")); // 1 drill, the fewest
    QCOMPARE(cell(window, 29, frmkurasu::name_column), QStringLiteral("みんな")); // 20
    window->grdkurasu->sortByColumn(frmkurasu::name_column, Qt::AscendingOrder);
    QCOMPARE(cell(window, 0, frmkurasu::name_column), QStringLiteral("あおい"));

    // A double-click opens that learner's results; the learner chosen for drills stays.
    auto &s = mkanji2::state();
    s.kojin_gakusyu = false;
    const int row = column(window, frmkurasu::name_column).indexOf(QStringLiteral("こはる"));
    QString seen_name;
    int seen_records = 0;
    QTimer::singleShot(0, [&] {
        if (auto *results = qobject_cast<frmkekka *>(find_window(QStringLiteral("frmkekka")))) {
            seen_name = results->txtnamae->text();
            seen_records = results->kiroku_su;
            // Erased there: the overview shows it when the results window has closed.
            env.platform.expect_box(QStringLiteral("成績を消していいですか。"), QStringLiteral("えんぴつひろば"),
                                    MessageButtons::yes_no, MessageAnswer::yes);
            results->cmdkesu->click();
        }
    });
    emit window->grdkurasu->cellDoubleClicked(row, 0);
    env.platform.verify_all_boxes_shown();
    QCOMPARE(seen_name, QStringLiteral("こはる"));
    QCOMPARE(seen_records, 50);
    QVERIFY(!s.kojin_gakusyu);
    QVERIFY(s.gakusyusya_mei.isEmpty());
    QVERIFY(window);
    const int after = column(window, frmkurasu::name_column).indexOf(QStringLiteral("こはる"));
    QCOMPARE(cell(window, after, frmkurasu::drills_column), QStringLiteral("0"));
    QCOMPARE(cell(window, after, frmkurasu::reading_last_column), QString());
}

// A learner with 100 records does one more drill: the oldest moves to the
// archive, and the overview counts all 101.
void TestClassOverview::a_drill_past_100_counts_with_the_older_ones()
{
    TestEnvironment env;
    env.install_shipped_files();
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 2, 100, 0);
    const QString learner = fixture.learners[1].name;
    auto &s = mkanji2::state();
    s.seiseki_siyou = true;
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = learner;
    auto *score = qobject_cast<frmtokuten *>(
        navigator::show_score(DrillResult{DrillMode::reading, QStringLiteral("よむ,はるのうた"), 7, {}}));
    QVERIFY(score->recorded() == RecordsChange::saved);
    const History history = LearnerRecords::of_learner(env.program_folder(), learner).read();
    QCOMPARE(history.archive.size(), 1);
    QCOMPARE(history.table.size(), 100);
    close_all_windows();
    QPointer<frmkurasu> window = open_overview();
    const QStringList names = column(window, frmkurasu::name_column);
    QCOMPARE(cell(window, names.indexOf(learner), frmkurasu::drills_column), QStringLiteral("101"));
    QCOMPARE(cell(window, names.indexOf(fixture.learners[0].name), frmkurasu::drills_column), QStringLiteral("100"));
}

void TestClassOverview::best_points_in_each_set()
{
    TestEnvironment env;
    env.install_shipped_files();
    for (const char *set : {"s1", "s2", "s3"})
        env.write_bytes(QStringLiteral("%1.ka3").arg(QLatin1String(set)), "");
    const auto record = [](const char *content, int points) {
        return results_file::Record{QString(), QStringLiteral("26/05/05"), QStringLiteral("３年"),
                                    QString::fromUtf8(content), QStringLiteral("%1点").arg(points)};
    };
    const std::map<QString, QList<results_file::Record>> tables{
        {QStringLiteral("あおい"), {record("よむ,s1", 80), record("よむ,s1", 90), record("かく,s1", 70), record("よむ,s1", 60)}},
        {QStringLiteral("かい"), {record("かく,s2", 50), record("よむ,ほかのセット", 100)}},
        {QStringLiteral("さくら"), {}}};
    bool keep_old = false;
    for (const auto &[name, records] : tables)
        QVERIFY(results_file::write(env.file(QStringLiteral("k3%1.dat").arg(name)), records, keep_old));
    env.write_bytes(QStringLiteral("k3siyou.dat"), *cp932::encode(QStringLiteral(" 3 \r\nあおい\r\nかい\r\nさくら\r\n")));
    frmkurasu *window = open_overview();
    window->tabkurasu->setCurrentWidget(window->tabsetto);
    QCOMPARE(window->tabkurasu->tabText(1), QStringLiteral("セットのようす"));
    QTableWidget *grid = window->grdsetto;
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    // The folder's sets, then a set drilled that is not there.
    QCOMPARE(headers, (QStringList{"名前", "s1", "s2", "s3", "ほかのセット"}));
    const auto rows = [grid] {
        QList<QStringList> all;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c)
                cells << grid->item(r, c)->text();
            all << cells;
        }
        return all;
    };
    QCOMPARE(rows(), (QList<QStringList>{{"あおい", "よ90 か70", "", "", ""},
                                         {"かい", "", "か50", "", "よ100"},
                                         {"さくら", "", "", "", ""}}));
    grid->sortByColumn(2, Qt::DescendingOrder);
    QCOMPARE(rows().first().first(), QStringLiteral("かい"));
    grid->sortByColumn(1, Qt::DescendingOrder);
    QCOMPARE(rows().first().first(), QStringLiteral("あおい"));
    QCOMPARE(rows().last().first(), QStringLiteral("さくら"));
}

// Drills recorded before the library's sets were renamed count for the set
// by its name now; a teacher's set under an old name stays its own.
void TestClassOverview::sets_recorded_under_old_names()
{
    TestEnvironment env;
    env.install_shipped_files();
    for (const char *set : {"3年06 いえ 部屋庭族階", "３年06 かじ 皿湯消箱庫"})
        env.write_bytes(QString::fromUtf8(set) + QStringLiteral(".ka3"), "");
    const auto record = [](const char *content, int points) {
        return results_file::Record{QString(), QStringLiteral("26/05/05"), QStringLiteral("３年"),
                                    QString::fromUtf8(content), QStringLiteral("%1点").arg(points)};
    };
    const std::map<QString, QList<results_file::Record>> tables{
        {QStringLiteral("あおい"),
         {record("よむ,３年05 いえ 部屋庭族階", 80), record("よむ,3年06 いえ 部屋庭族階", 70),
          record("かく,3年05 いえ 部屋庭族階", 60), record("よむ,３年06 かじ 皿湯消箱庫", 90)}},
        {QStringLiteral("かい"),
         {record("よむ,３年13 ひつじ 育羊美動", 50), record("かく,3年13 ひつじ 育羊美動", 40)}}};
    bool keep_old = false;
    for (const auto &[name, records] : tables)
        QVERIFY(results_file::write(env.file(QStringLiteral("k3%1.dat").arg(name)), records, keep_old));
    env.write_bytes(QStringLiteral("k3siyou.dat"),
                    *cp932::encode(QStringLiteral(" 2 \r\nあおい\r\nかい\r\n")));
    frmkurasu *window = open_overview();
    QTableWidget *grid = window->grdsetto;
    QStringList headers;
    for (int c = 0; c < grid->columnCount(); ++c)
        headers << grid->horizontalHeaderItem(c)->text();
    // One column a set: the folder's, then one drilled that the folder does not hold.
    QCOMPARE(headers, (QStringList{"名前", "3年06 いえ 部屋庭族階", "３年06 かじ 皿湯消箱庫",
                                   "3年15 どうぶつ 育羊美動"}));
    QList<QStringList> rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->item(r, c)->text();
        rows << cells;
    }
    QCOMPARE(rows, (QList<QStringList>{{"あおい", "よ80 か60", "よ90", ""}, {"かい", "", "", "よ50 か40"}}));
}

// Misses per kanji, a word's kanji each once, apart for reading and writing.
void TestClassOverview::misses_per_kanji_by_mode()
{
    TestEnvironment env;
    env.install_shipped_files();
    env.write_bytes(QStringLiteral("k3siyou.dat"), *cp932::encode(QStringLiteral(" 1 \r\nあおい\r\n")));
    const QString results = env.file(QStringLiteral("k3あおい.dat"));
    bool keep_old = false;
    QVERIFY(results_file::write(results,
                                {{QStringLiteral("あおい"), QStringLiteral("26/05/05"), QStringLiteral("３年"),
                                  QStringLiteral("よむ,a"), QStringLiteral("10点")},
                                 {QStringLiteral("あおい"), QStringLiteral("26/05/05"), QStringLiteral("３年"),
                                  QStringLiteral("かく,a"), QStringLiteral("0点")}},
                                keep_old));
    const auto line = [](const char *content, const char *kanji, bool right) {
        return problem_log::Line{QStringLiteral("2026-05-05 10:00"), QString::fromUtf8(content), 1,
                                 QString::fromUtf8(kanji), QStringLiteral("よみ"), right, false};
    };
    QVERIFY(problem_log::append(problem_log::path_for(results),
                                {line("よむ,a", "練習", false), line("よむ,a", "練習", false),
                                 line("よむ,a", "人々", false), line("よむ,a", "川", true),
                                 line("かく,a", "習", false), line("かく,a", "早い", false)}));
    frmkurasu *window = open_overview();
    QCOMPARE(cell(window, 0, frmkurasu::reading_missed_column), QStringLiteral("練(2) 習(2) 人(1)"));
    QCOMPARE(cell(window, 0, frmkurasu::writing_missed_column), QStringLiteral("早(1) 習(1)"));
    // The everyone table has no drills: no row.
    QCOMPARE(window->grdkurasu->rowCount(), 1);
}

void TestClassOverview::csv_pdf_and_paper_for_the_class()
{
    TestEnvironment env;
    env.platform.clock = QDateTime(today, QTime(9, 30));
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 30, 50, 20);
    QTemporaryDir out;
    frmkurasu *window = open_overview();
    window->cmbkikan->setCurrentIndex(int(class_summary::Period::this_month));
    const QDate from(2026, 5, 1);

    // The save dialog opens in the documents folder, on a dated name.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    env.platform.save_answer = out.filePath(QStringLiteral("3年1組.csv"));
    env.platform.expect_box(QStringLiteral("ここに保存しました。\r") + env.platform.save_answer,
                            QStringLiteral("クラスのようす"), MessageButtons::ok);
    window->cmdcsv->click();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.save_calls.size(), 1);
    QCOMPARE(env.platform.save_calls[0].folder, QDir(documents).filePath(QStringLiteral("クラスのようす_2026-05-06.csv")));
    QVERIFY(QFileInfo(documents).isDir());
    QCOMPARE(env.platform.save_calls[0].filter, QStringLiteral("CSV ファイル|*.csv"));
    QFile csv_file(env.platform.save_answer);
    QVERIFY(csv_file.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv_file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes.mid(3));
    QVERIFY(!utf8.hasError());
    const QList<QStringList> rows = csv::rows(bytes.mid(3));
    QCOMPARE(rows[0], (QStringList{"きかん", "このつき（5月1日〜5月6日）"}));
    QCOMPARE(rows[1][8], QStringLiteral("かきで まちがえる漢字"));
    for (int r = 0; r < 30; ++r)
        QCOMPARE(rows[2 + r], expected_row(fixture.learners[r], from));
    QCOMPARE(rows[32][0], QStringLiteral("クラスでよみをまちがえる漢字"));
    // A blank line before the class's kanji, setting them apart from the table.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    qsizetype kanji_line = 0;
    while (kanji_line < lines.size() && !lines[kanji_line].startsWith(QStringLiteral("クラスでよみ")))
        ++kanji_line;
    QVERIFY(kanji_line > 0 && kanji_line < lines.size());
    QCOMPARE(lines[kanji_line - 1], QString());
    QCOMPARE(rows[33][0], QStringLiteral("クラスでかきをまちがえる漢字"));
    QCOMPARE(rows[34], (QStringList{"名前", "日時", "しゅるい", "セット", "とくてん"}));
    // One row per drill of the period, with its date and time as the log has them.
    QList<QStringList> drills;
    for (const FixtureLearner &learner : fixture.learners)
        for (const FixtureDrill &drill : learner.drills)
            if (!learner.name.isEmpty() && day_of(drill) >= from)
                drills << QStringList{learner.name, QString(drill.lines[0].when).replace(u'-', u'/'),
                                      drill.writing ? QStringLiteral("かき") : QStringLiteral("よみ"),
                                      drill.content.mid(3), QString::number(drill.points)};
    QCOMPARE(rows.mid(35), drills);

    // The PDF asks once for the class's name and puts it on every page, with the period.
    env.platform.save_answer = out.filePath(QStringLiteral("3年1組.pdf"));
    env.platform.text_answers.enqueue(QStringLiteral("３年１組"));
    env.platform.expect_box(QStringLiteral("ここに保存しました。\r") + env.platform.save_answer,
                            QStringLiteral("クラスのようす"), MessageButtons::ok);
    window->cmdpdf->click();
    env.platform.verify_all_boxes_shown();
    QCOMPARE(env.platform.text_boxes.size(), 1);
    QCOMPARE(env.platform.save_calls[1].folder, QDir(documents).filePath(QStringLiteral("クラスのようす_2026-05-06.pdf")));
    const QString pdf = env.platform.save_answer;
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY2(pages >= 31, qPrintable(info));
    const QStringList page_texts = QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
                                       .split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(page_texts.size(), pages);
    for (const QString &page : page_texts) {
        QVERIFY2(page.contains(QStringLiteral("３年１組")), qPrintable(page.left(200)));
        QVERIFY2(page.contains(QStringLiteral("このつき（5月1日〜5月6日）")), qPrintable(page.left(200)));
    }
    // A pupil's page lists the drills of the period.
    const QString first = fixture.learners[0].name + QStringLiteral(" さんの せいせき");
    const auto pupil = std::find_if(page_texts.begin(), page_texts.end(),
                                    [&](const QString &page) { return page.contains(first); });
    QVERIFY(pupil != page_texts.end());
    for (const QStringList &drill : drills)
        if (drill[0] == fixture.learners[0].name)
            QVERIFY2(pupil->contains(drill[1]), qPrintable(drill[1]));
    // The class's own pages (before the pupils') have a row for every learner.
    QString class_pages;
    for (const QString &page : page_texts)
        if (!page.contains(QStringLiteral("さんの せいせき")))
            class_pages += page;
    for (const FixtureLearner &learner : fixture.learners)
        if (!learner.name.isEmpty())
            QVERIFY2(class_pages.contains(learner.name), qPrintable(learner.name));
    // Every face is in the file: the report reads the same on a computer without them.
    const QStringList fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), {pdf})).split(u'\n', Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2, qPrintable(fonts.join(u'\n')));
    for (const QString &font : fonts.mid(2))
        QVERIFY2(font.split(u' ', Qt::SkipEmptyParts).value(font.split(u' ', Qt::SkipEmptyParts).size() - 5)
                     == QStringLiteral("yes"),
                 qPrintable(font));
    // Rendered as paper would show the class page: ink on it, and the page A4-shaped.
    const QString png = out.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                     QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(qAbs(double(page.height()) / page.width() - 297.0 / 210.0) < 0.02);
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
    QVERIFY2(dark > page.width() * page.height() / 100, qPrintable(QString::number(dark)));

    // Printing: the same pages on the printer chosen (here one that prints
    // to a PDF file); the name is not asked again.
    env.platform.print_answer = out.filePath(QStringLiteral("printed.pdf"));
    window->cmdinsatu->click();
    QCOMPARE(env.platform.print_calls, QStringList{QStringLiteral("クラスのようす")});
    QCOMPARE(env.platform.text_boxes.size(), 1);
    const QString printed = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {env.platform.print_answer}));
    QCOMPARE(QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(printed).captured(1).toInt(), pages);
    QVERIFY(QString::fromUtf8(run(QStringLiteral("pdftotext"), {env.platform.print_answer, QStringLiteral("-")}))
                .contains(QStringLiteral("３年１組")));
    // A cancelled print dialog prints nothing and says nothing.
    env.platform.print_answer.clear();
    window->cmdinsatu->click();
    QCOMPARE(env.platform.print_calls.size(), 2);
    QCOMPARE(env.platform.boxes.size(), 2);
    // The class's name can be changed.
    env.platform.text_answers.enqueue(QStringLiteral("３年２組"));
    window->cmdkurasumei->click();
    QCOMPARE(env.platform.text_presets.last(), QStringLiteral("３年１組"));
    QCOMPARE(class_name::stored().value_or(QString()), QStringLiteral("３年２組"));
}

// A folder where the settings file should be: the name cannot be kept, and
// the teacher is told so instead of finding it gone at the next start.
void TestClassOverview::a_class_name_that_cannot_be_kept_is_told()
{
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 2, 3, 1);
    frmkurasu *window = open_overview();
    const QString store = mkanji2::settings_store().fileName();
    QFile::remove(store);
    QVERIFY(QDir().mkpath(store + QStringLiteral("/kept")));
    env.platform.text_answers.enqueue(QStringLiteral("３年３組"));
    env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"), MessageButtons::ok);
    window->cmdkurasumei->click();
    env.platform.verify_all_boxes_shown();
    QVERIFY(QFileInfo(store).isDir());
}

// A spreadsheet would run a name like this as a formula.
void TestClassOverview::a_formula_name_stays_text()
{
    TestEnvironment env;
    env.install_shipped_files();
    const QString name = QStringLiteral("=1+1");
    env.write_bytes(QStringLiteral("k3siyou.dat"), " 1 \r\n=1+1\r\n");
    bool keep_old = false;
    QVERIFY(results_file::write(env.file(QStringLiteral("k3=1+1.dat")),
                                {{name, QStringLiteral("26/05/05"), QStringLiteral("３年"), QStringLiteral("よむ,a"),
                                  QStringLiteral("10点")}},
                                keep_old));
    frmkurasu *window = open_overview();
    QCOMPARE(cell(window, 0, frmkurasu::name_column), name);
    QTemporaryDir out;
    env.platform.save_answer = out.filePath(QStringLiteral("a.csv"));
    env.platform.expect_box(QStringLiteral("ここに保存しました。\r") + env.platform.save_answer,
                            QStringLiteral("クラスのようす"), MessageButtons::ok);
    window->cmdcsv->click();
    QFile file(env.platform.save_answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("\r\n'=1+1,1,"));
    QVERIFY(!bytes.contains("\n=1+1"));
    QCOMPARE(csv::rows(bytes.mid(3))[2][0], name);
}

void TestClassOverview::a_table_that_cannot_be_read_whole_is_marked()
{
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 3, 4, 1);
    env.write_bytes(QStringLiteral("k3いつき.dat"), "4\r\n\"half");
    frmkurasu *window = open_overview();
    QVERIFY(window->lblsetumei->text().endsWith(QStringLiteral("赤い名前の人は、記録のファイルに読めないところがあります。")));
    for (int r = 0; r < 4; ++r) {
        const QTableWidgetItem *name = window->grdkurasu->item(r, frmkurasu::name_column);
        QCOMPARE(name->foreground().color() == QColor(0xFF, 0x00, 0x00), name->text() == QStringLiteral("いつき"));
    }
}

void TestClassOverview::a_repaired_log_is_marked_data()
{
    QTest::addColumn<bool>("added_to");
    QTest::newRow("saved back in code page 932") << false;
    QTest::newRow("repaired at the next drill") << true;
}

// A log a spreadsheet saved back in code page 932: its misses count, and the
// learner is marked for the teacher, before and after the repair.
void TestClassOverview::a_repaired_log_is_marked()
{
    QFETCH(bool, added_to);
    TestEnvironment env;
    env.install_shipped_files();
    const auto sjis = [](const QString &text) { return cp932::encode(text).value(); };
    env.write_bytes(QStringLiteral("k3siyou.dat"), sjis(QStringLiteral(" 2 \r\nいつき\r\nすず\r\n")));
    for (const QString &name : {QStringLiteral("いつき"), QStringLiteral("すず")}) {
        bool keep_old = false;
        QVERIFY(results_file::write(env.file(QStringLiteral("k3%1.dat").arg(name)),
                                    {{name, QStringLiteral("26/05/05"), QStringLiteral("３年"), QStringLiteral("かく,川"),
                                      QStringLiteral("50点")}},
                                    keep_old));
    }
    QDir(env.program_folder()).mkpath(QStringLiteral("kiroku"));
    env.write_bytes(QStringLiteral("kiroku/k3いつき.csv"),
                    sjis(QStringLiteral("日時,学習した内容,問題,漢字,よみ,正誤,やりなおし,チェック\r\n"
                                        "2026-05-05 10:00,\"かく,川\",1,山,やま,×,0,\r\n")));
    const QString log = env.file(QStringLiteral("kiroku/k3いつき.csv"));
    if (added_to)
        QVERIFY(problem_log::append(log, {{"2026-05-05 10:00", "かく,川", 2, "森", "もり", false, false}}));
    frmkurasu *window = open_overview();
    const QString note = QStringLiteral("オレンジの名前の人は、問題ごとの記録がこわれていたので、なおして読んでいます。"
                                        "もとのファイルは kiroku フォルダにのこします。");
    QVERIFY(window->lblsetumei->text().endsWith(u'\n' + note));
    QCOMPARE(cell(window, 0, frmkurasu::name_column), QStringLiteral("いつき"));
    const QTableWidgetItem *marked = window->grdkurasu->item(0, frmkurasu::name_column);
    QCOMPARE(marked->foreground().color(), QColor(0xC0, 0x58, 0x00));
    QCOMPARE(marked->toolTip(), note);
    QVERIFY(cell(window, 0, frmkurasu::writing_missed_column).contains(QStringLiteral("山")));
    QCOMPARE(cell(window, 0, frmkurasu::writing_missed_column).contains(QStringLiteral("森")), added_to);
    const QTableWidgetItem *other = window->grdkurasu->item(1, frmkurasu::name_column);
    QVERIFY(other->toolTip().isEmpty());
    QVERIFY(other->foreground().color() != QColor(0xC0, 0x58, 0x00));
}

void TestClassOverview::a_cancelled_or_failed_save_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("told");
    QTest::newRow("cancelled") << QString() << false;
    QTest::newRow("no such folder") << QStringLiteral("gone/つくえ/3年.out") << true;
}

void TestClassOverview::a_cancelled_or_failed_save()
{
    QFETCH(QString, answer);
    QFETCH(bool, told);
    TestEnvironment env;
    make_class_fixture(env.program_folder(), 2, 3, 1);
    QVERIFY(class_name::store(QString()));
    frmkurasu *window = open_overview();
    env.platform.save_answer = answer.isEmpty() ? answer : env.file(answer);
    for (QPushButton *button : {window->cmdcsv, window->cmdpdf}) {
        if (told)
            env.platform.expect_box(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー"),
                                    MessageButtons::ok);
        button->click();
        env.platform.verify_all_boxes_shown();
    }
    QCOMPARE(env.platform.save_calls.size(), 2);
    QCOMPARE(env.platform.boxes.size(), told ? 2 : 0);
}

void TestClassOverview::results_window_shows_the_points_and_the_missed_kanji()
{
    TestEnvironment env;
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 2, 12, 0);
    auto &s = mkanji2::state();
    s.kojin_gakusyu = true;
    s.gakusyusya_mei = fixture.learners[1].name;
    auto *window = new frmkekka;
    window->show();
    QApplication::processEvents();
    const auto *chart = window->findChild<ProgressChart *>(QStringLiteral("picgraph"));
    QVERIFY(chart && chart->isVisible());
    QCOMPARE(chart->points().size(), 12);
    for (int d = 0; d < 12; ++d) {
        QCOMPARE(chart->points()[d].points, fixture.learners[1].drills[d].points);
        QCOMPARE(chart->points()[d].writing, fixture.learners[1].drills[d].writing);
    }
    QVERIFY(window->lblmatigai->text().startsWith(QStringLiteral("よくまちがえる字\n")));
    QCOMPARE(window->lblmatigai->text().count(u'\n'), 5);
    // Beside the table and the buttons, never over them.
    for (QWidget *described : {static_cast<QWidget *>(window->Grid1), static_cast<QWidget *>(window->cmdkesu),
                               static_cast<QWidget *>(window->cmdok)})
        for (QWidget *added : {static_cast<QWidget *>(window->picgraph), static_cast<QWidget *>(window->lblmatigai)})
            QVERIFY(!described->geometry().intersects(added->geometry()));
    QVERIFY(window->picgraph->parentWidget()->rect().contains(window->picgraph->geometry()));
    QVERIFY(window->lblmatigai->parentWidget()->rect().contains(window->lblmatigai->geometry()));
}

REGISTER_TEST(TestClassOverview)
#include "test_class_overview.moc"
