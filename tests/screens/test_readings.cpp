// Readings as the labels draw them: centred over their kanji, reaching over
// the kana beside them rather than pushing them away, never over another
// reading or another word's kanji, and never out of the line. And the
// readings of the menu bar's items, shown as their tooltips.

#include "app/register_windows.h"
#include "core/furigana.h"
#include "tests/support/test_environment.h"
#include "windows/common/fonts.h"
#include "windows/common/furigana_text.h"
#include "windows/common/navigator.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolTip>

namespace {

// Counts a character as kanji whether it may stand bare or must carry a reading, so the overlap
// check guards both kinds and lets a reading reach over the rest.
bool is_kanji(QChar c) { return furigana::learnt(c) || furigana::needs_reading(c); }

} // namespace

// Windows are registered once, before navigator::show is asked for them, and closed after each
// test or data row. The placement test measures the result of place_readings without a window, the
// menu tests send tooltip events to real menus, and the last test counts drawn pixels.
class TestReadings : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    // Qt Test runs this after a failed check has returned early too, so a window left open does
    // not reach the next row. The test's local TestEnvironment is already destroyed by then.
    void cleanup() { close_all_windows(); }
    void readings_stand_over_their_kanji_data();
    void readings_stand_over_their_kanji();
    void menu_bar_items_show_their_readings_data();
    void menu_bar_items_show_their_readings();
    void menu_items_show_their_readings();
    void every_line_of_a_label_keeps_its_place();
};

void TestReadings::readings_stand_over_their_kanji_data()
{
    QTest::addColumn<QString>("text");
    // Whether the kana beside the kanji leave room enough for the reading to
    // reach over them, so that no gap opens inside the line.
    QTest::addColumn<bool>("closed_up");
    QTest::newRow("kana after the word") << "学習する人" << true;
    QTest::newRow("kana before the word") << "新しい学習者" << true;
    QTest::newRow("one kana between two words") << "学習の練習" << true;
    QTest::newRow("a narrow space between two words") << "学習 決定" << false;
    QTest::newRow("the word alone") << "得点" << false;
    // One reading kana at half size is narrower than the kanji, so here the centring is tested
    // with the reading inside the kanji's width.
    QTest::newRow("a short reading") << "消す" << true;
}

void TestReadings::readings_stand_over_their_kanji()
{
    QFETCH(QString, text);
    QFETCH(bool, closed_up);
    const QFont font = make_font(p_gothic, 24);
    QFont small = font;
    // Reading widths are measured at half the text's point size; if place_readings drew them at
    // another size, the centre and overlap sums below would be wrong.
    small.setPointSizeF(font.pointSizeF() / 2);
    const QFontMetricsF text_metrics(font), reading_metrics(small);
    const PlacedLine line = place_readings(text, font);

    QString joined;
    for (qsizetype i = 0; i < line.pieces.size(); ++i) {
        const PlacedPiece &placed = line.pieces[i];
        joined += placed.piece.text;
        const double text_width = text_metrics.horizontalAdvance(placed.piece.text);
        // Only neighbouring pieces are compared, so the whole line may start further right to make
        // room for its first reading without counting as a gap.
        if (closed_up && i + 1 < line.pieces.size())
            QVERIFY2(std::abs(line.pieces[i + 1].text_left - (placed.text_left + text_width)) < 0.5,
                     qPrintable(placed.piece.text + QStringLiteral(" stands apart from ") + line.pieces[i + 1].piece.text));
        if (placed.piece.reading.isEmpty())
            continue;
        const double reading_width = reading_metrics.horizontalAdvance(placed.piece.reading);
        const double reading_right = placed.reading_left + reading_width;
        // The middles must agree within half a pixel: a word at 10 that is 48 wide has its middle
        // at 34, so a reading 60 wide has to start at 4.
        QVERIFY2(std::abs((placed.reading_left + reading_right) / 2 - (placed.text_left + text_width / 2)) < 0.5,
                 qPrintable(placed.piece.text + QStringLiteral(" has its reading off centre")));
        QVERIFY2(placed.reading_left > -0.5 && reading_right < line.width + 0.5,
                 qPrintable(placed.piece.reading + QStringLiteral(" leaves the line")));
        for (qsizetype j = 0; j < line.pieces.size(); ++j) {
            const PlacedPiece &other = line.pieces[j];
            if (j == i)
                continue;
            // Goes character by character because a piece may hold both kana, which a reading may
            // cover, and kanji, which it may not.
            for (qsizetype c = 0; c < other.piece.text.size(); ++c) {
                if (!is_kanji(other.piece.text[c]))
                    continue;
                const double kanji_left = other.text_left + text_metrics.horizontalAdvance(other.piece.text.left(c));
                const double kanji_right = kanji_left + text_metrics.horizontalAdvance(other.piece.text[c]);
                // Two spans are clear of each other when one ends before the other starts. With a
                // kanji from 48 to 72, a reading must end by 48.5 or start at 71.5 or later.
                QVERIFY2(reading_right <= kanji_left + 0.5 || placed.reading_left >= kanji_right - 0.5,
                         qPrintable(placed.piece.reading + QStringLiteral(" stands over ") + other.piece.text[c]));
            }
            if (!other.piece.reading.isEmpty()) {
                const double other_reading_right = other.reading_left + reading_metrics.horizontalAdvance(other.piece.reading);
                QVERIFY2(reading_right <= other.reading_left + 0.5 || placed.reading_left >= other_reading_right - 0.5,
                         qPrintable(placed.piece.reading + QStringLiteral(" runs into ") + other.piece.reading));
            }
        }
    }
    // Joining the pieces in order must give back the input, which catches a character that was
    // dropped, repeated or moved.
    QCOMPARE(joined, text);
}

void TestReadings::menu_bar_items_show_their_readings_data()
{
    QTest::addColumn<WindowKind>("kind");
    QTest::addColumn<QString>("item");
    QTest::newRow("a menu of the title") << WindowKind::title << "成績表の使用について";
    QTest::newRow("an item of the writing drill's bar") << WindowKind::writing_drill << "使い方";
}

void TestReadings::menu_bar_items_show_their_readings()
{
    QFETCH(WindowKind, kind);
    QFETCH(QString, item);
    TestEnvironment env;
    env.copy_built_program_folder();
    // A drill on empty problems says so; the bar is what is looked at here.
    env.platform.boxes_unscripted = true;
    QWidget *window = navigator::show(kind);
    QVERIFY(window);
    auto *bar = window->findChild<QMenuBar *>();
    QVERIFY(bar);
    // Waiting until the window is exposed lets the bar be laid out before the item's position is
    // asked for.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QList<QAction *> actions = bar->actions();
    // The ampersand that marks a shortcut key is part of the action's text but not of the expected
    // caption, so it is removed before comparing.
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&](const QAction *action) { return QString(action->text()).remove(u'&') == item; });
    QVERIFY(found != actions.end());
    const QPoint at = bar->actionGeometry(*found).center();
    // Sending the event directly avoids the hover delay. It needs the same point twice, in the
    // bar's own coordinates to find the item and in global ones to place the tooltip.
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar, &help);
    QCOMPARE(QToolTip::text(), furigana::with_readings(item));
    // The tooltip belongs to the whole application, so it is dismissed lest the next check read
    // this one's text.
    QToolTip::hideText();
}

// The items inside the title's menus: a menu shows no tooltip unless told to.
void TestReadings::menu_items_show_their_readings()
{
    TestEnvironment env;
    env.copy_built_program_folder();
    QWidget *window = navigator::show(WindowKind::title);
    QVERIFY(window);
    int shown = 0;
    // The search goes through all levels, so submenus are opened as menus of their own; that is
    // why the actions leading to them can be skipped below.
    for (QMenu *menu : window->findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            const QString text = QString(action->text()).remove(u'&');
            // Separators and captions that gain nothing from with_readings have no reading to look
            // for.
            if (action->isSeparator() || action->menu() || furigana::with_readings(text) == text)
                continue;
            // Unlike exec, popup returns at once, so the test can go on while the menu is open.
            // The menu is opened afresh for each action.
            menu->popup(QPoint(0, 0));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QPoint at = menu->actionGeometry(action).center();
            QHelpEvent help(QEvent::ToolTip, at, menu->mapToGlobal(at));
            QApplication::sendEvent(menu, &help);
            QCOMPARE(QToolTip::text(), furigana::with_readings(text));
            QToolTip::hideText();
            menu->hide();
            ++shown;
        }
    }
    // Without this the test would pass when every item was skipped and nothing had been compared.
    QVERIFY(shown > 0);
}

// A label of two lines: the second is drawn under the first, not over it.
void TestReadings::every_line_of_a_label_keeps_its_place()
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("学習\n学習"), &window);
    label->setFont(make_font(p_gothic, 24));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(0, 0, 300, 240);
    show_furigana(&window);
    window.resize(300, 240);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage picture = label->grab().toImage();
    // The text is aligned to the top left, so the bottom right corner is taken as bare background.
    const QColor background = picture.pixelColor(picture.width() - 1, picture.height() - 1);
    int top = 0, bottom = 0;
    // Multiplying before dividing keeps the half in whole numbers: a height of 33 gives 49, while
    // 3 / 2 taken first would give 33.
    const int middle = QFontMetrics(label->font()).height() * 3 / 2;
    // Each pixel that differs from the background counts for the part above or below the middle.
    // If both lines were drawn in the first one's place, the lower count would stay at zero.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixelColor(x, y) != background)
                ++(y < middle ? top : bottom);
    QVERIFY2(top > 0 && bottom > 0, qPrintable(QStringLiteral("%1 above, %2 below").arg(top).arg(bottom)));
}

int main(int argc, char **argv)
{
    // QApplication takes out the arguments it knows and lowers argc, so Qt Test gets only what is
    // left.
    QApplication app(argc, argv);
    init_test_application();
    TestReadings test;
    // The result is the number of failed tests, so the program exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_readings.moc"
