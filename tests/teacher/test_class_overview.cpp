// The class overview on a class of 30 learners × 50 drills: its figures
// against a count of what was written, sorting, opening a learner's results,
// and the CSV and PDF made from it.

#include "app/register_windows.h"
#include "core/csv.h"
#include "core/shared_state.h"
#include "core/teacher_lock.h"
#include "tests/support/class_fixture.h"
#include "tests/support/test_environment.h"
#include "tests/support/test_registry.h"
#include "windows/common/navigator.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/progress_chart.h"
#include "windows/title/frmhyosi.h"

#include <QAction>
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

// What a teacher should read in a learner's row, counted from what was written.
QStringList expected_row(const FixtureLearner &learner)
{
    QStringList cells{learner.name.isEmpty() ? QStringLiteral("みんな") : learner.name,
                      QString::number(learner.drills.size())};
    for (const bool writing : {false, true}) {
        int count = 0, sum = 0, last = 0;
        for (const FixtureDrill &drill : learner.drills)
            if (drill.writing == writing) {
                ++count;
                sum += drill.points;
                last = drill.points;
            }
        cells << (count ? QString::number(last) : QString())
              << (count ? QString::number(double(sum) / count, 'f', 1) : QString());
    }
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
    void figures_sorting_and_opening_a_learner();
    void csv_and_pdf_for_the_class();
    void a_table_that_cannot_be_read_whole_is_marked();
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

void TestClassOverview::figures_sorting_and_opening_a_learner()
{
    TestEnvironment env;
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 30, 50, 20);
    QPointer<frmkurasu> window = open_overview();
    QCOMPARE(window->windowTitle(), QStringLiteral("クラスのようす"));
    QCOMPARE(window->grdkurasu->rowCount(), 31);
    for (int r = 0; r < 31; ++r) {
        const QStringList expected = expected_row(fixture.learners[r]);
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(cell(window, r, c), expected[c]);
    }
    // The class's most missed kanji below, counted over every learner and the everyone table.
    std::map<QString, int> misses;
    for (const FixtureLearner &learner : fixture.learners)
        for (const FixtureDrill &drill : learner.drills)
            for (const problem_log::Line &line : drill.lines)
                misses[line.kanji] += line.right ? 0 : 1;
    const auto most = std::max_element(misses.begin(), misses.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; });
    QVERIFY(window->lblkurasu->text().startsWith(
        QStringLiteral("クラスでよくまちがえる漢字：%1(%2) ").arg(most->first).arg(most->second)));

    // Sorting: by the number a column holds, both ways, and back by name.
    QHeaderView *header = window->grdkurasu->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(frmkurasu::reading_average_column) + 5, 5));
    QStringList averages = column(window, frmkurasu::reading_average_column);
    for (int r = 1; r < averages.size(); ++r)
        QVERIFY2(averages[r - 1].toDouble() <= averages[r].toDouble(), qPrintable(averages.join(u' ')));
    window->grdkurasu->sortByColumn(frmkurasu::drills_column, Qt::DescendingOrder);
    QCOMPARE(cell(window, 30, frmkurasu::name_column), QStringLiteral("みんな")); // 20 drills, the fewest
    window->grdkurasu->sortByColumn(frmkurasu::name_column, Qt::AscendingOrder);
    QCOMPARE(cell(window, 0, frmkurasu::name_column), QStringLiteral("あおい"));

    // A double-click opens that learner's results; the learner chosen for drills stays.
    auto &s = mkanji2::state();
    s.kojin_gakusyu = false;
    int row = -1;
    for (int r = 0; r < 31; ++r)
        if (cell(window, r, frmkurasu::name_column) == QStringLiteral("こはる"))
            row = r;
    QString seen_name;
    int seen_records = 0;
    QTimer::singleShot(0, [&] {
        if (auto *results = qobject_cast<frmkekka *>(find_window(QStringLiteral("frmkekka")))) {
            seen_name = results->txtnamae->text();
            seen_records = results->kiroku_su;
            results->close();
        }
    });
    emit window->grdkurasu->cellDoubleClicked(row, 0);
    QCOMPARE(seen_name, QStringLiteral("こはる"));
    QCOMPARE(seen_records, 50);
    QVERIFY(!s.kojin_gakusyu);
    QVERIFY(s.gakusyusya_mei.isEmpty());
    QVERIFY(window);
}

void TestClassOverview::csv_and_pdf_for_the_class()
{
    TestEnvironment env;
    const ClassFixture fixture = make_class_fixture(env.program_folder(), 30, 50, 20);
    QTemporaryDir out;
    frmkurasu *window = open_overview();

    env.platform.save_answer = out.filePath(QStringLiteral("3年1組.csv"));
    window->cmdcsv->click();
    QCOMPARE(env.platform.save_calls.size(), 1);
    QCOMPARE(env.platform.save_calls[0].filter, QStringLiteral("CSV ファイル|*.csv"));
    QFile csv_file(env.platform.save_answer);
    QVERIFY(csv_file.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv_file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes.mid(3));
    QVERIFY(!utf8.hasError());
    const QList<QStringList> rows = csv::rows(bytes.mid(3));
    QCOMPARE(rows.size(), 1 + 31 + 1);
    QCOMPARE(rows[0][6], QStringLiteral("よくまちがえる漢字"));
    for (int r = 0; r < 31; ++r)
        QCOMPARE(rows[1 + r].mid(0, 6), expected_row(fixture.learners[r]));
    QCOMPARE(rows[32][0], QStringLiteral("クラスでよくまちがえる漢字"));
    QCOMPARE(QStringLiteral("クラスでよくまちがえる漢字：") + rows[32][1], window->lblkurasu->text());

    env.platform.save_answer = out.filePath(QStringLiteral("3年1組.pdf"));
    window->cmdpdf->click();
    const QString pdf = env.platform.save_answer;
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+32\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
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
