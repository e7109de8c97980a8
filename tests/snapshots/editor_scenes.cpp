// The problem editor as a teacher opens it, on the third problem of a new set
// with its marked part in red, with a shipped set loaded (its list and
// preview), with a mark that does not fit, with the proposal's note and with
// a question cut at ten characters.

#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

const SnapshotRegistration editor_empty{"editor", [](SnapshotContext &context) {
    context.save(navigator::show_editor(), QStringLiteral("editor"));
}};

const SnapshotRegistration editor_marked{"editor_marked", [](SnapshotContext &context) {
    QWidget *editor = navigator::show_editor();
    auto *next = editor->findChild<QPushButton *>(QStringLiteral("cmdtugi"));
    next->click();
    next->click();
    editor->findChild<QPlainTextEdit *>(QStringLiteral("Text1"))->setPlainText(QStringLiteral("かわであそぶ"));
    editor->findChild<QLineEdit *>(QStringLiteral("Text2"))->setText(QStringLiteral("川"));
    editor->findChild<QLineEdit *>(QStringLiteral("Text3"))->setText(QStringLiteral("1"));
    editor->findChild<QLineEdit *>(QStringLiteral("Text4"))->setText(QStringLiteral("2"));
    context.save(editor, QStringLiteral("editor_marked"));
}};

// A shipped set in the editor, its fourth problem opened from the list.
QWidget *editor_with_a_set(SnapshotContext &context)
{
    QWidget *editor = navigator::show_editor();
    // The fourth shipped set, whatever the library names it.
    const QStringList sets = QDir(context.env.program_folder()).entryList({QStringLiteral("*.ka3")}, QDir::Files, QDir::Name);
    context.env.platform.open_answer = context.env.file(sets.value(3));
    editor->findChild<QPushButton *>(QStringLiteral("cmdyomikomu"))->click();
    auto *list = editor->findChild<QTableWidget *>(QStringLiteral("lstmondai"));
    const QRect row = list->visualRect(list->model()->index(3, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    return editor;
}

const SnapshotRegistration editor_set{"editor_set", [](SnapshotContext &context) {
    context.save(editor_with_a_set(context), QStringLiteral("editor_set"));
}};

const SnapshotRegistration editor_unfit{"editor_unfit", [](SnapshotContext &context) {
    QWidget *editor = editor_with_a_set(context);
    auto *length = editor->findChild<QLineEdit *>(QStringLiteral("Text4"));
    length->clear();
    type_text(length, QStringLiteral("9"));
    context.save(editor, QStringLiteral("editor_unfit"));
}};

const SnapshotRegistration editor_elsewhere{"editor_elsewhere", [](SnapshotContext &context) {
    QWidget *editor = navigator::show_editor();
    type_text(editor->findChild<QPlainTextEdit *>(QStringLiteral("Text1")), QStringLiteral("かわでかわをみる"));
    type_text(editor->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("川"));
    context.save(editor, QStringLiteral("editor_elsewhere"));
}};

const SnapshotRegistration editor_ten{"editor_ten", [](SnapshotContext &context) {
    QWidget *editor = navigator::show_editor();
    type_text(editor->findChild<QPlainTextEdit *>(QStringLiteral("Text1")),
              QStringLiteral("きょうはあさからあめがふっている"));
    context.save(editor, QStringLiteral("editor_ten"));
}};

} // namespace
