// What a screen reader, a switch-access tool or a keyboard meets: every
// control a pupil or teacher uses, in every window, has a Japanese name and
// its tooltip as its description; Tab walks each window in a sensible order;
// the kana keyboard works from the arrow keys and Enter.

#include "app/register_windows.h"
#include "core/drill_result.h"
#include "core/shared_state.h"
#include "tests/reading/drill_fixture.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"
#include "windows/common/navigator.h"
#include "windows/reading/frmkanjiy1.h"
#include "windows/results/frmink.h"
#include "windows/results/frmkekka.h"
#include "windows/results/frmkurasu.h"
#include "windows/results/frmsiyousya.h"
#include "windows/title/frmfile.h"
#include "windows/writing/frmfutosa.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

using Opener = std::function<QWidget *()>;

// A widget of our own (a canvas, a chart) is something to act on or read.
bool is_own_widget(const QWidget *widget) { return widget->metaObject()->className()[0] != 'Q'; }

// The widgets a person acts on or reads as a value: Qt's controls, our own
// widgets, anything that takes the focus, and labels that answer a click or
// stand as a block of their own (a framed, filled label: a score block, a
// colour; a picture), whose text alone may not say what they mean.
bool is_control(const QWidget *widget)
{
    if (qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractItemView *>(widget)
        || is_own_widget(widget))
        return true;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->cursor().shape() == Qt::PointingHandCursor || label->focusPolicy() != Qt::NoFocus
               || (label->autoFillBackground() && label->frameShape() != QFrame::NoFrame)
               || !label->pixmap().isNull();
    return widget->focusPolicy() != Qt::NoFocus;
}

// Parts of a Qt control (a list's viewport and scroll bars, the menu bar's
// overflow button) belong to that control.
bool part_of_a_control(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(up) || qobject_cast<const QMenuBar *>(up))
            return true;
    return false;
}

// Left out of the accessible tree by its parent: a screen reader never meets it.
bool hidden_from_assistive_technology(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QAccessibleInterface *parent = accessible ? accessible->parent() : nullptr;
    return parent && parent->indexOfChild(accessible) < 0;
}

// Every visible, enabled control that a screen reader meets.
QList<QWidget *> controls_of(QWidget *window)
{
    QList<QWidget *> controls;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisibleTo(window) && widget->isEnabled() && !widget->isWindow() && is_control(widget)
            && !part_of_a_control(widget, window) && !hidden_from_assistive_technology(widget))
            controls << widget;
    return controls;
}

QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

QString accessible_text(QWidget *widget, QAccessible::Text which)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(which).trimmed() : QString();
}

// Japanese: at least one kana or kanji, or a mark such as ○ and ×; or the
// "OK" that Japanese buttons say too.
bool japanese(const QString &text)
{
    return text == QLatin1String("OK")
           || std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x2000; });
}

void add_windows()
{
    QTest::addColumn<Opener>("open");
    QTest::newRow("frmhyosi") << Opener([] { return navigator::show_title(); });
    QTest::newRow("frmfile") << Opener([] { return new frmfile; });
    QTest::newRow("frmmondai") << Opener([] { return navigator::show_editor(); });
    QTest::newRow("frmkanjiy1") << Opener([] { return navigator::show_reading_drill(); });
    QTest::newRow("frmkanjiy1, a right answer") << Opener([] {
        frmkanjiy1 *drill = open_drill();
        click_kana(drill, expected_reading(drill));
        drill->cmdtasikame->click();
        settle();
        return drill;
    });
    QTest::newRow("frmtegaki") << Opener([] {
        mkanji2::state().kaki_mode = true;
        return navigator::show_writing_drill();
    });
    QTest::newRow("frmfutosa") << Opener([] { return new frmfutosa; });
    QTest::newRow("frmsiyousya") << Opener([] { return new frmsiyousya; });
    QTest::newRow("frmsiyousya, a new learner") << Opener([] {
        auto *learners = new frmsiyousya;
        learners->Option3->click();
        return learners;
    });
    QTest::newRow("frmtokuten") << Opener([] {
        static DrillResult drill;
        drill.gakusyu_naiyou = QStringLiteral("よむ,たび");
        return navigator::show_score(drill);
    });
    QTest::newRow("frmkekka") << Opener([] { return new frmkekka; });
    QTest::newRow("frmkurasu") << Opener([] { return new frmkurasu; });
    QTest::newRow("frmink") << Opener([] {
        QImage ink(64, 64, QImage::Format_RGB32);
        ink.fill(Qt::darkGreen);
        return new frmink(ink, nullptr);
    });
}

QWidget *open_shown(const Opener &open)
{
    QWidget *window = open();
    if (window) {
        window->show();
        QApplication::setActiveWindow(window);
    }
    return window;
}

// The names of the widgets that Tab reaches, in turn, from the focus as it stands.
QStringList tab_walk(QWidget *window, int steps)
{
    QStringList walk;
    for (int i = 0; i < steps; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        walk << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    Q_UNUSED(window);
    return walk;
}

QPushButton *key(frmkanjiy1 *drill, int index)
{
    return drill->findChild<QPushButton *>(QStringLiteral("lbl1_%1").arg(index));
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void init();
    void cleanup() { close_all_windows(); }
    void every_control_has_a_japanese_name_data() { add_windows(); }
    void every_control_has_a_japanese_name();
    void tooltips_are_descriptions_data() { add_windows(); }
    void tooltips_are_descriptions();
    void tab_order_data();
    void tab_order();
    void kana_keys_are_named_by_their_kana();
    void the_kana_panel_is_a_named_group_of_its_kana_keys();
    void a_marking_is_read_in_words_data();
    void a_marking_is_read_in_words();
    void score_blocks_are_named_by_their_points();
    void arrows_and_enter_type_on_the_kana_keyboard();
    void arrows_stop_at_the_edge_and_skip_blank_keys();
    void clicking_a_key_leaves_the_focus_in_the_answer_box();
    void enter_in_the_answer_box_still_marks();
    void the_drill_opens_with_the_focus_in_the_answer_box();
    void the_writing_marks_are_named_by_their_marks();
    void the_hint_is_read_as_it_is_shown();
    void no_arrow_lands_on_a_blank_key();
    void the_key_and_button_in_focus_are_ringed();
    void results_headers_are_named_without_padding();

private:
    std::unique_ptr<TestEnvironment> env_;
};

void TestAccessibility::init()
{
    env_ = std::make_unique<TestEnvironment>();
    env_->copy_built_program_folder();
    mkanji2::state().seiseki_siyou = true;
    mkanji2::state().kaki_mode = false;
    load_problems(sample_problems());
}

void TestAccessibility::every_control_has_a_japanese_name()
{
    QFETCH(Opener, open);
    QWidget *window = open_shown(open);
    QVERIFY(window);
    QStringList unnamed;
    for (QWidget *control : controls_of(window)) {
        // On Linux Qt names a combo box by its current item and leaves its
        // own name to other systems.
        const QString name = qobject_cast<QComboBox *>(control) ? control->accessibleName()
                                                                : accessible_text(control, QAccessible::Name);
        if (!japanese(name))
            unnamed << describe(control) + QStringLiteral(" \"%1\"").arg(name);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
}

void TestAccessibility::tooltips_are_descriptions()
{
    QFETCH(Opener, open);
    QWidget *window = open_shown(open);
    QVERIFY(window);
    for (QWidget *control : controls_of(window)) {
        if (control->toolTip().isEmpty())
            continue;
        QCOMPARE(accessible_text(control, QAccessible::Description), control->toolTip());
        // A button shown by its picture alone is not named by its tooltip.
        QVERIFY2(accessible_text(control, QAccessible::Name) != control->toolTip()
                     || qobject_cast<QAbstractButton *>(control)->text() == control->toolTip(),
                 qPrintable(describe(control)));
    }
}

void TestAccessibility::tab_order_data()
{
    QTest::addColumn<Opener>("open");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("editor") << Opener([] { return navigator::show_editor(); })
                            << QStringList{"Text1", "Text2", "Text3", "Text4", "cmdtugi", "cmdmodoru", "cmdkesu",
                                           "cmdhozon", "cmdcancel", "cmdyomikomu", "Text1"};
    // As on the screen: the hint left of the answer box, the buttons below, the keys at the bottom.
    QTest::newRow("reading drill") << Opener([] { return navigator::show_reading_drill(); })
                                   << QStringList{"txtkana", "cmdtasikame", "cmdkesu", "lbl1_17", "lblhinto",
                                                  "txtkana"};
    QTest::newRow("reading drill, もどる enabled") << Opener([] {
        frmkanjiy1 *drill = open_drill();
        click_kana(drill, expected_reading(drill));
        drill->cmdtasikame->click();
        settle();
        return drill;
    }) << QStringList{"txtkana", "cmdmodoru", "cmdtasikame", "cmdkesu", "lbl1_17", "lblhinto", "txtkana"};
    QTest::newRow("folder") << Opener([] { return new frmfile; })
                            << QStringList{"txthenko", "Drive1", "Dir1", "cmdhenko", "CMDCANCEL", "cmdmodoru",
                                           "txthenko"};
    QTest::newRow("learner") << Opener([] { return new frmsiyousya; })
                             << QStringList{"Option1", "Command2", "cmdmatomete", "Option1"};
    QTest::newRow("results") << Opener([] { return new frmkekka; })
                             << QStringList{"txtnamae", "op1_0", "Grid1", "cmdkesu", "cmdok", "cmdink", "txtnamae"};
    QTest::newRow("title") << Opener([] { return navigator::show_title(); })
                           << QStringList{"opyomi", "File1", "cmdsiyosya", "cmdmondai", "cmdseiseki", "opyomi"};
    QTest::newRow("writing drill") << Opener([] {
        mkanji2::state().kaki_mode = true;
        return navigator::show_writing_drill();
    }) << QStringList{"cmdtasikame", "cmdrensyu", "cmdtugi", "cmdsen", "cmdkesu", "cmdyarinaosi",
                      "cmdclear", "cmdfutosa", "cmdcolor", "cmdtasikame"};
    QTest::newRow("score") << Opener([] {
        static DrillResult drill;
        drill.gakusyu_naiyou = QStringLiteral("よむ,たび");
        return navigator::show_score(drill);
    }) << QStringList{"Command1", "Command2", "Command3", "cmdkekka", "Command1"};
    QTest::newRow("thickness") << Opener([] { return new frmfutosa; })
                               << QStringList{"Option1", "Command1", "Option1"};
    QTest::newRow("class") << Opener([] { return new frmkurasu; })
                           << QStringList{"grdkurasu", "cmdcsv", "cmdpdf", "cmdinsatu", "cmdkurasumei", "cmdok", "cmbkikan",
                                          "qt_tabwidget_tabbar", "grdkurasu"};
}

void TestAccessibility::tab_order()
{
    QFETCH(Opener, open);
    QFETCH(QStringList, order);
    QWidget *window = open_shown(open);
    QVERIFY(window);
    QWidget *first = window->findChild<QWidget *>(order.first());
    QVERIFY(first);
    first->setFocus(Qt::TabFocusReason);
    QCOMPARE(tab_walk(window, static_cast<int>(order.size())).join(u' '), order.join(u' '));
}

void TestAccessibility::kana_keys_are_named_by_their_kana()
{
    frmkanjiy1 *drill = open_drill();
    QCOMPARE(accessible_text(key(drill, 17), QAccessible::Name), QStringLiteral("あ"));
    QCOMPARE(accessible_text(key(drill, 0), QAccessible::Name), QStringLiteral("ゃ"));
}

void TestAccessibility::the_kana_panel_is_a_named_group_of_its_kana_keys()
{
    frmkanjiy1 *drill = open_drill();
    QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(drill->picboard);
    // Not a window ("frame") without a name.
    QCOMPARE(panel->role(), QAccessible::Grouping);
    QCOMPARE(panel->text(QAccessible::Name), QStringLiteral("かなの キー"));
    // The 75 kana keys in the table's order, each the child its parent reports; no blank key.
    QStringList kana;
    for (int i = 0; i < panel->childCount(); ++i) {
        QAccessibleInterface *child = panel->child(i);
        QCOMPARE(child->role(), QAccessible::Button);
        QCOMPARE(panel->indexOfChild(child), i);
        QCOMPARE(child->parent()->object(), drill->picboard);
        kana << child->text(QAccessible::Name);
    }
    QStringList expected;
    for (int i = 0; i < 90; ++i)
        if (!key(drill, i)->text().isEmpty())
            expected << key(drill, i)->text();
    QCOMPARE(expected.size(), 75);
    QCOMPARE(kana, expected);
    // The blank keys, the one that still takes a click among them, are out of the tree and the focus walk.
    for (int blank : {18, 25, 79}) {
        QVERIFY(key(drill, blank)->text().isEmpty());
        QVERIFY(hidden_from_assistive_technology(key(drill, blank)));
        QCOMPARE(key(drill, blank)->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(key(drill, 25)->isEnabled());
}

void TestAccessibility::a_marking_is_read_in_words_data()
{
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("name");
    QTest::newRow("right") << true << QStringLiteral("○") << QStringLiteral("まる");
    QTest::newRow("wrong") << false << QStringLiteral("×") << QStringLiteral("ばつ");
}

void TestAccessibility::a_marking_is_read_in_words()
{
    QFETCH(bool, right);
    QFETCH(QString, mark);
    QFETCH(QString, name);
    frmkanjiy1 *drill = open_drill();
    // あ is no reading of the sample problems.
    click_kana(drill, right ? expected_reading(drill) : QStringLiteral("あ"));
    drill->cmdtasikame->click();
    QCOMPARE(drill->lblmaru->text(), mark);
    QCOMPARE(accessible_text(drill->lblmaru, QAccessible::Name), name);
    QCOMPARE(drill->lblanata->isVisibleTo(drill), !right);
    if (!right) {
        // Painted as the pupil typed it, read as the answer that was wrong.
        QCOMPARE(drill->lblanata->text(), QStringLiteral("あ"));
        QCOMPARE(accessible_text(drill->lblanata, QAccessible::Name), QStringLiteral("まちがえた こたえ: あ"));
    }
}

void TestAccessibility::score_blocks_are_named_by_their_points()
{
    frmkanjiy1 *drill = open_drill();
    QCOMPARE(accessible_text(drill->findChild<QLabel *>(QStringLiteral("lblten_0")), QAccessible::Name),
             QStringLiteral("10てん"));
    QCOMPARE(accessible_text(drill->findChild<QLabel *>(QStringLiteral("lblten_9")), QAccessible::Name),
             QStringLiteral("100てん"));
}

void TestAccessibility::arrows_and_enter_type_on_the_kana_keyboard()
{
    frmkanjiy1 *drill = open_drill();
    auto *answer = drill->findChild<QLineEdit *>(QStringLiteral("txtkana"));
    answer->setFocus();
    QTest::keyClick(answer, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), key(drill, 17)); // あ, where the table starts
    // Left along the row to か, down to き, Enter types it; the focus stays on the key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), key(drill, 34));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(answer->text(), QStringLiteral("き"));
    QCOMPARE(QApplication::focusWidget(), key(drill, 34));
    // Up and right back to あ, Space types it too.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(answer->text(), QStringLiteral("きあ"));
    // The keyboard is one stop of the Tab order, where the arrows last left it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lblhinto"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), key(drill, 17));
}

void TestAccessibility::arrows_stop_at_the_edge_and_skip_blank_keys()
{
    frmkanjiy1 *drill = open_drill();
    key(drill, 17)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(key(drill, 17), Qt::Key_Right); // nothing right of あ
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), key(drill, 17));
    // From や down over the blank key to ゆ.
    key(drill, 10)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(key(drill, 10), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), key(drill, 46));
    // From り left over the two blank keys to ぎ.
    key(drill, 27)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(key(drill, 27), Qt::Key_Left);
    QCOMPARE(QApplication::focusWidget(), key(drill, 24));
    // From ん down: only blank keys below, so it stays.
    QTest::keyClick(key(drill, 7), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), key(drill, 7));
}

void TestAccessibility::clicking_a_key_leaves_the_focus_in_the_answer_box()
{
    frmkanjiy1 *drill = open_drill();
    auto *answer = drill->findChild<QLineEdit *>(QStringLiteral("txtkana"));
    answer->setFocus();
    click(key(drill, 17));
    QCOMPARE(QApplication::focusWidget(), answer);
    QCOMPARE(answer->text(), QStringLiteral("あ"));
}

void TestAccessibility::enter_in_the_answer_box_still_marks()
{
    frmkanjiy1 *drill = open_drill();
    auto *answer = drill->findChild<QLineEdit *>(QStringLiteral("txtkana"));
    click_kana(drill, expected_reading(drill));
    QTest::keyClick(answer, Qt::Key_Return);
    settle();
    QVERIFY(drill->findChild<QLabel *>(QStringLiteral("lblten_0"))->isVisible());
}

void TestAccessibility::the_drill_opens_with_the_focus_in_the_answer_box()
{
    QWidget *drill = open_shown([] { return navigator::show_reading_drill(); });
    QVERIFY(QTest::qWaitForWindowActive(drill));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtkana"));
}

void TestAccessibility::the_writing_marks_are_named_by_their_marks()
{
    mkanji2::state().kaki_mode = true;
    QWidget *drill = open_shown([] { return navigator::show_writing_drill(); });
    // Shown by their pictures alone, with the tooltips as descriptions.
    for (const auto &[name, mark] : {std::pair{"cmdmaru", "まる"}, {"cmdbatu", "ばつ"}}) {
        auto *button = drill->findChild<QPushButton *>(QString::fromLatin1(name));
        QVERIFY(button->text().isEmpty());
        QCOMPARE(accessible_text(button, QAccessible::Name), QString::fromUtf8(mark));
        QCOMPARE(accessible_text(button, QAccessible::Description), button->toolTip());
    }
}

void TestAccessibility::the_hint_is_read_as_it_is_shown()
{
    frmkanjiy1 *drill = open_drill();
    QCOMPARE(accessible_text(drill->lblhinto, QAccessible::Name), QStringLiteral("ヒント"));
    drill->lblhinto->setFocus(Qt::TabFocusReason);
    QTest::keyClick(drill->lblhinto, Qt::Key_Space);
    const QString first = expected_reading(drill).left(1);
    QCOMPARE(drill->lblhinto->text(), first);
    QCOMPARE(accessible_text(drill->lblhinto, QAccessible::Name), first);
    // The next problem asks again.
    click_kana(drill, expected_reading(drill));
    drill->cmdtasikame->click();
    settle();
    QCOMPARE(accessible_text(drill->lblhinto, QAccessible::Name), QStringLiteral("ヒント"));
}

void TestAccessibility::no_arrow_lands_on_a_blank_key()
{
    frmkanjiy1 *drill = open_drill();
    const std::pair<Qt::Key, int> arrows[] = {{Qt::Key_Left, 0}, {Qt::Key_Right, 1}, {Qt::Key_Up, 2}, {Qt::Key_Down, 3}};
    for (int from = 0; from < 90; ++from) {
        if (key(drill, from)->text().isEmpty())
            continue;
        for (const auto &[arrow, _] : arrows) {
            key(drill, from)->setFocus(Qt::TabFocusReason);
            QTest::keyClick(key(drill, from), arrow);
            auto *now = qobject_cast<QPushButton *>(QApplication::focusWidget());
            QVERIFY2(now && !now->text().isEmpty() && now->isEnabled(),
                     qPrintable(QStringLiteral("from lbl1_%1").arg(from)));
        }
    }
    // Nor does Tab: the keyboard is one stop, at a kana.
    QCOMPARE(key(drill, 25)->focusPolicy(), Qt::NoFocus);
}

void TestAccessibility::the_key_and_button_in_focus_are_ringed()
{
    frmkanjiy1 *drill = open_drill();
    QVERIFY(QTest::qWaitForWindowActive(drill));
    const QColor ring(0x00, 0x00, 0xA0);
    const auto ringed = [ring](QPushButton *button) {
        // Thick: a few pixels in from the edge it is still the ring.
        const QImage face = button->grab().toImage();
        return face.pixelColor(0, face.height() / 2) == ring && face.pixelColor(2, face.height() / 2) == ring
               && face.pixelColor(face.width() / 2, face.height() - 3) == ring;
    };
    QVERIFY(!ringed(key(drill, 17)));
    QVERIFY(!ringed(drill->cmdtasikame));
    // The kana key that Tab reaches, then the one the arrows move to.
    drill->lblhinto->setFocus();
    QTest::keyClick(drill->lblhinto, Qt::Key_Backtab);
    QVERIFY(ringed(key(drill, 17)));
    QTest::keyClick(key(drill, 17), Qt::Key_Left);
    QVERIFY(ringed(key(drill, 16)));
    QVERIFY(!ringed(key(drill, 17)));
    // A button reached by Tab.
    drill->txtkana->setFocus();
    QTest::keyClick(drill->txtkana, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), drill->cmdtasikame);
    QVERIFY(ringed(drill->cmdtasikame));
}

void TestAccessibility::results_headers_are_named_without_padding()
{
    auto *results = new frmkekka;
    results->show();
    QAbstractItemModel *model = results->Grid1->model();
    const QStringList names{"名前", "学習した日", "学年", "学習した内容", "得点"};
    QCOMPARE(model->columnCount(), names.size());
    for (int column = 0; column < model->columnCount(); ++column)
        QCOMPARE(model->headerData(column, Qt::Horizontal, Qt::AccessibleTextRole).toString(), names[column]);
    auto *corner = results->Grid1->findChild<QAbstractButton *>(QStringLiteral("Grid1_corner"));
    QCOMPARE(accessible_text(corner, QAccessible::Name), QStringLiteral("回数"));
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The program's own style, which draws the focus ring.
    set_up_application(app);
    init_test_application();
    TestAccessibility test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_accessibility.moc"
