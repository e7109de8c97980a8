#include "tests/support/scripted_platform.h"

#include <QApplication>
#include <QPrinter>
#include <QTest>
#include <QWidget>

ScriptedPlatform &ScriptedPlatform::install()
{
    auto double_ = std::make_unique<ScriptedPlatform>();
    ScriptedPlatform &installed = *double_;
    install_platform(std::move(double_));
    return installed;
}

void ScriptedPlatform::expect_box(const QString &text, const QString &title, MessageButtons buttons,
                                  MessageAnswer answer)
{
    expected_.enqueue({{text, title, buttons}, answer});
}

void ScriptedPlatform::verify_all_boxes_shown()
{
    if (!expected_.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("expected box never shown: %1 / %2")
                                    .arg(expected_.head().box.text, expected_.head().box.title)),
                     __FILE__, __LINE__);
    if (!pin_answers.isEmpty())
        QTest::qFail("an answer for a PIN box was left over", __FILE__, __LINE__);
    if (!text_answers.isEmpty())
        QTest::qFail("an answer for a text box was left over", __FILE__, __LINE__);
}

namespace {
QString describe(const RecordedBox &box)
{
    return QStringLiteral("\"%1\" / \"%2\" / %3")
        .arg(box.text, box.title,
             box.buttons == MessageButtons::ok       ? QStringLiteral("OK")
             : box.buttons == MessageButtons::yes_no ? QStringLiteral("Yes/No")
                                                     : QStringLiteral("えらぶ/みんなで する"));
}
} // namespace

MessageAnswer ScriptedPlatform::message_box(const QString &text, const QString &title,
                                            MessageButtons buttons)
{
    const RecordedBox box{text, title, buttons};
    boxes << box;
    if (on_box)
        on_box(box);
    if (expected_.isEmpty()) {
        if (!boxes_unscripted)
            QTest::qFail(qPrintable(QStringLiteral("unexpected box %1").arg(describe(box))), __FILE__,
                     __LINE__);
        return buttons == MessageButtons::ok ? MessageAnswer::ok : MessageAnswer::no;
    }
    const Expected next = expected_.dequeue();
    if (next.box.text != text || next.box.title != title || next.box.buttons != buttons)
        QTest::qFail(qPrintable(QStringLiteral("box %1, expected %2").arg(describe(box), describe(next.box))),
                     __FILE__, __LINE__);
    return next.answer;
}

FontChoice ScriptedPlatform::choose_font(const FontChoice &preset)
{
    font_presets << preset;
    return font_answer.value_or(preset);
}

QString ScriptedPlatform::open_file_name(const QString &folder, const QString &filter)
{
    open_calls << FileDialogCall{folder, filter, QString()};
    return open_answer;
}

QString ScriptedPlatform::save_file_name(const QString &folder, const QString &filter,
                                         const QString &default_suffix)
{
    save_calls << FileDialogCall{folder, filter, default_suffix};
    return save_answer;
}

std::optional<QColor> ScriptedPlatform::choose_color(const QColor &) { return color_answer; }

std::optional<QString> ScriptedPlatform::ask_pin(const QString &text, const QString &title)
{
    pin_boxes << RecordedBox{text, title, MessageButtons::ok};
    if (pin_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected PIN box \"%1\" / \"%2\"").arg(text, title)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return pin_answers.dequeue();
}

std::optional<QString> ScriptedPlatform::ask_text(const QString &text, const QString &title, const QString &preset)
{
    text_boxes << RecordedBox{text, title, MessageButtons::ok};
    text_presets << preset;
    if (text_answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected text box \"%1\" / \"%2\"").arg(text, title)), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return text_answers.dequeue();
}

PrintOutcome ScriptedPlatform::print(const QString &document_name,
                                     const std::function<bool(QPagedPaintDevice &)> &paint)
{
    print_calls << document_name;
    if (print_answer.isEmpty())
        return PrintOutcome::cancelled;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(print_answer);
    printer.setDocName(document_name);
    return paint(printer) ? PrintOutcome::printed : PrintOutcome::failed;
}

void ScriptedPlatform::play_sound(const QString &file_name) { sounds << file_name; }

double ScriptedPlatform::random()
{
    if (random_values.isEmpty())
        return 0.0;
    const double value = random_values[std::min(next_random_, random_values.size() - 1)];
    ++next_random_;
    return value;
}

void ScriptedPlatform::seed_random_from_clock() { ++seeds; }

QDateTime ScriptedPlatform::now() { return clock; }

int ScriptedPlatform::pause_milliseconds() { return pause; }

void ScriptedPlatform::end_program()
{
    ended = true;
    // Every window goes, as at a real end, without running any closing handling.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->deleteLater();
}
