// Every window in every state the snapshots show, on the screen it runs on:
// no control covers another that is shown, every text fits its control,
// nothing sticks out of what holds it, and the menus fit their bar.
//   test_every_window [WIDTHxHEIGHT[@SCALE]] [QtTest arguments]

#include "app/register_windows.h"
#include "core/furigana.h"
#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/offscreen_screen.h"
#include "tests/support/test_environment.h"
#include "windows/common/application_setup.h"
#include "windows/common/furigana_text.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QSet>
#include <QTableView>
#include <QHeaderView>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>
#include <algorithm>

namespace {

// Pairs that lie over one another by design: the highlight over its
// sentence (in the drills and in the editor's preview), the stroke number
// over the model answer, and the panel of saved answers over whatever it
// covers.
bool meant_to_overlap(const QWidget *a, const QWidget *b)
{
    static const QSet<QPair<QString, QString>> pairs{
        {QStringLiteral("Label1"), QStringLiteral("lblmondai")},
        {QStringLiteral("lblkana"), QStringLiteral("lblmondai")},
        {QStringLiteral("lblyomi_kanji"), QStringLiteral("lblyomi")},
        {QStringLiteral("lblkaki_kana"), QStringLiteral("lblkaki")},
        {QStringLiteral("lblbangou"), QStringLiteral("lblkotae")},
    };
    if (a->objectName() == QStringLiteral("pichozon") || b->objectName() == QStringLiteral("pichozon"))
        return true;
    return pairs.contains({a->objectName(), b->objectName()}) || pairs.contains({b->objectName(), a->objectName()});
}

// Inside a control that Qt puts together (a list's scroll bars, a spin box's
// editor), the parts are Qt's business.
bool inside_a_qt_control(const QWidget *widget, const QWidget *window)
{
    for (const QWidget *up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(up) || qobject_cast<const QMenuBar *>(up)
            || qobject_cast<const QComboBox *>(up) || qobject_cast<const QAbstractSpinBox *>(up))
            return true;
    return false;
}

QString name_of(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

int widest_line(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// How much wider the text is than the room its control gives it; 0 when it fits.
int text_overflow(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (label->text().isEmpty())
            return 0;
        const int room = label->contentsRect().width() - 2 * label->margin();
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            return needed > label->height() ? needed - label->height() : 0;
        }
        int needed = 0;
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
            QTextDocument document;
            document.setDefaultFont(label->font());
            document.setHtml(label->text());
            needed = static_cast<int>(std::ceil(document.idealWidth() - 2 * document.documentMargin()));
        } else {
            needed = widest_line(QFontMetrics(label->font()), label->text());
        }
        return std::max(0, needed - room);
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (button->text().isEmpty())
            return 0;
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        // The ink of the caption inside the face's frame.
        const int room = button->width() - 4;
        int ink = 0;
        for (const QString &line : button->text().split(u'\n'))
            ink = std::max(ink, QFontMetrics(button->font()).boundingRect(line).width());
        return std::max(0, ink + icon - room);
    }
    if (const auto *list = qobject_cast<const QListWidget *>(widget)) {
        int widest = 0;
        for (int row = 0; row < list->count(); ++row)
            widest = std::max(widest, QFontMetrics(list->font()).horizontalAdvance(list->item(row)->text()));
        return std::max(0, widest - (list->viewport()->width() - 8));
    }
    return 0;
}

// How far the ink of the text runs above or below its control.
int ink_overflow(const QWidget *widget)
{
    const auto *label = qobject_cast<const QLabel *>(widget);
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    const QString text = label ? label->text() : button ? button->text() : QString();
    if (text.isEmpty() || (label && (label->wordWrap() || Qt::mightBeRichText(text))))
        return 0;
    const QFontMetrics metrics(widget->font());
    const QStringList lines = text.split(u'\n');
    const int height = label ? label->contentsRect().height() : widget->height();
    const int block = metrics.height() + (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing();
    // Where the first line's box starts: at the top, or centred.
    const bool top_aligned = label && (label->alignment() & Qt::AlignTop);
    const int first = top_aligned ? 0 : (height - block) / 2;
    int over = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRect ink = metrics.tightBoundingRect(lines[i]);
        const int baseline = first + static_cast<int>(i) * metrics.lineSpacing() + metrics.ascent();
        over = std::max({over, -(baseline + ink.top()), baseline + ink.bottom() + 1 - height});
    }
    // A pixel of antialiasing past the edge is not a cut.
    return over > 1 ? over : 0;
}

// The texts of a pupil's window whose kanji beyond grade 2 stand without a
// reading: not known to core/furigana, or on a control that draws none.
QStringList missing_readings(const QWidget *window, const QList<QWidget *> &shown)
{
    QStringList faults;
    const auto check = [&faults](const QString &text, const QString &where, bool drawn) {
        if (furigana::reading_missing(text))
            faults << QStringLiteral("\"%1\" needs a reading in core/furigana.cpp").arg(text);
        else if (!drawn && furigana::with_readings(text) != text)
            faults << QStringLiteral("%1 shows \"%2\" without its reading").arg(where, text);
    };
    check(window->windowTitle(), QStringLiteral("the title's tooltip"),
          window->toolTip() == furigana::with_readings(window->windowTitle()));
    for (const QWidget *widget : shown) {
        if (!is_drill_text(widget))
            check(widget->property("text").toString(), name_of(widget), shows_readings(widget));
        if (const auto *table = qobject_cast<const QTableView *>(widget))
            for (int c = 0; c < table->model()->columnCount(); ++c)
                check(table->model()->headerData(c, Qt::Horizontal).toString(), name_of(widget) + QStringLiteral("'s header"),
                      shows_readings(table->horizontalHeader()));
    }
    for (const QAction *action : window->findChildren<QAction *>()) {
        const QString text = QString(action->text()).remove(u'&');
        check(text, QStringLiteral("the menu's tooltip"), action->toolTip() == furigana::with_readings(text));
    }
    return faults;
}

// The faults of one window as it stands.
QStringList faults_of(QWidget *window)
{
    QStringList faults;
    QList<QWidget *> shown;
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->isVisibleTo(window) && !widget->isWindow() && !inside_a_qt_control(widget, window))
            shown << widget;
    for (QWidget *widget : shown) {
        const QWidget *parent = widget->parentWidget();
        if (!parent->rect().contains(widget->geometry()))
            faults << QStringLiteral("%1 sticks out of %2").arg(name_of(widget), name_of(parent));
        if (const int over = text_overflow(widget))
            faults << QStringLiteral("%1 \"%2\" is %3 px too wide")
                          .arg(name_of(widget), widget->property("text").toString().left(20))
                          .arg(over);
        if (const int over = ink_overflow(widget))
            faults << QStringLiteral("%1 \"%2\" runs %3 px over its edge")
                          .arg(name_of(widget), widget->property("text").toString().left(20))
                          .arg(over);
        for (QWidget *other : shown) {
            if (other <= widget || other->parentWidget() != parent || meant_to_overlap(widget, other))
                continue;
            // Touching design rectangles may share a pixel row once rounded.
            const QRect shared = widget->geometry().intersected(other->geometry());
            if (!shared.isEmpty() && std::min(shared.width(), shared.height()) > 1)
                faults << QStringLiteral("%1 and %2 overlap by %3 x %4 px")
                              .arg(name_of(widget), name_of(other))
                              .arg(shared.width())
                              .arg(shared.height());
        }
    }
    // On the pupils' windows every kanji beyond grade 2 has its reading.
    static const QStringList pupils_windows{"frmhyosi", "frmkanjiy1", "frmtegaki", "frmtokuten",
                                            "frmsiyousya", "frmkekka",  "frmmae",    "frmink"};
    if (pupils_windows.contains(window->objectName()))
        faults << missing_readings(window, shown);
    // A menu that does not fit its bar hides behind the bar's overflow button.
    if (const auto *bar = window->findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly))
        for (const QToolButton *overflow : bar->findChildren<QToolButton *>())
            if (overflow->isVisibleTo(bar))
                faults << QStringLiteral("the menu bar overflows");
    return faults;
}

} // namespace

class TestEveryWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { register_all_windows(); }
    void cleanup() { close_all_windows(); }
    void nothing_covered_or_cut_off_data();
    void nothing_covered_or_cut_off();
};

void TestEveryWindow::nothing_covered_or_cut_off_data()
{
    QTest::addColumn<QString>("scene");
    for (const auto &[name, scene] : snapshot_scenes())
        QTest::newRow(qPrintable(name)) << name;
}

void TestEveryWindow::nothing_covered_or_cut_off()
{
    QFETCH(QString, scene);
    TestEnvironment env;
    env.copy_built_program_folder();
    env.platform.boxes_unscripted = true;
    QStringList faults;
    SnapshotContext context{env, env.program_folder(), [&faults](QWidget *window, const QString &name) {
        for (const QString &fault : faults_of(window))
            faults << name + QStringLiteral(": ") + fault;
    }};
    snapshot_scenes().at(scene)(context);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n"))));
}

int main(int argc, char **argv)
{
    std::vector<char *> arguments(argv, argv + argc);
    use_offscreen_screen_from_arguments(arguments);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    set_up_application(app);
    init_test_application();
    TestEveryWindow test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "test_every_window.moc"
