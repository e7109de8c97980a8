// The editor proposing the marked part for a typed question and answer.

#include "tests/snapshots/snapshot_registry.h"
#include "tests/support/test_environment.h"
#include "windows/common/navigator.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

const SnapshotRegistration editor_assist{
    "editor_assist", [](SnapshotContext &context) {
        QWidget *editor = navigator::show_editor();
        type_text(editor->findChild<QPlainTextEdit *>(QStringLiteral("Text1")),
                  QStringLiteral("はやくはしる"));
        type_text(editor->findChild<QLineEdit *>(QStringLiteral("Text2")), QStringLiteral("走"));
        context.save(editor, QStringLiteral("editor_assist"));
    }};

} // namespace
