#pragma once
// The platform layer for tests: every message box is recorded and answered
// from a queue that the test fills; a box nobody expected fails the test.
// Dialogs hand back what the test chose.

#include "core/platform.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>

struct RecordedBox {
    QString text;
    QString title;
    MessageButtons buttons;
};

class ScriptedPlatform : public Platform {
public:
    // Installs a fresh double as the platform and hands it back.
    static ScriptedPlatform &install();

    // The next box must have this text, title and buttons; it is answered so.
    void expect_box(const QString &text, const QString &title, MessageButtons buttons,
                    MessageAnswer answer = MessageAnswer::ok);
    // Fails the test (QTest) when an expected box never came.
    void verify_all_boxes_shown();

    MessageAnswer message_box(const QString &text, const QString &title, MessageButtons buttons) override;
    FontChoice choose_font(const FontChoice &preset) override;
    QString open_file_name(const QString &folder, const QString &filter) override;
    QString save_file_name(const QString &folder, const QString &filter,
                           const QString &default_suffix) override;
    std::optional<QColor> choose_color(const QColor &current) override;
    std::optional<QString> ask_pin(const QString &text, const QString &title) override;
    std::optional<QString> ask_text(const QString &text, const QString &title, const QString &preset) override;
    PrintOutcome print(const QString &document_name,
                       const std::function<bool(QPagedPaintDevice &)> &paint) override;
    void play_sound(const QString &file_name) override;
    double random() override;
    void seed_random_from_clock() override;
    QDateTime now() override;
    int pause_milliseconds() override;
    void end_program() override;

    // What happened.
    QList<RecordedBox> boxes;
    QStringList sounds;
    int seeds = 0;
    bool ended = false;
    struct FileDialogCall {
        QString folder, filter, default_suffix;
    };
    QList<FileDialogCall> open_calls, save_calls;
    QList<FontChoice> font_presets;
    // Every PIN box asked (text and title), and what they answer in turn:
    // nullopt is a cancel. A PIN box with no answer left fails the test.
    QList<RecordedBox> pin_boxes;
    QQueue<std::optional<QString>> pin_answers;
    // Every text box asked, and what they answer in turn (nullopt: a cancel).
    QList<RecordedBox> text_boxes;
    QStringList text_presets;
    QQueue<std::optional<QString>> text_answers;
    // Every print asked (the document's name); the pages go to this PDF file
    // as to a printer. Empty: the print dialog is cancelled.
    QStringList print_calls;
    QString print_answer;

    // What the dialogs answer: nullopt means the user cancelled.
    std::optional<FontChoice> font_answer;
    QString open_answer, save_answer;
    std::optional<QColor> color_answer;
    // Random numbers handed out in turn; the last one repeats. Empty: 0.
    QList<double> random_values;
    QDateTime clock = QDateTime(QDate(2026, 4, 8), QTime(9, 30));
    int pause = 0;
    // Boxes nobody scripted are answered OK or No without failing the test
    // (scenes shown for their windows, not their boxes).
    bool boxes_unscripted = false;
    // Runs inside a box before it is answered (to look at windows while modal).
    std::function<void(const RecordedBox &)> on_box;

private:
    struct Expected {
        RecordedBox box;
        MessageAnswer answer;
    };
    QQueue<Expected> expected_;
    qsizetype next_random_ = 0;
};
