// The problem editor as a teacher opens it, and on the third problem of a new
// set with its marked part in red.

#include "tests/snapshots/snapshot_registry.h"
#include "windows/common/navigator.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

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

} // namespace
