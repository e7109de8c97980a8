#pragma once
// Everything the windows need from the outside world, behind one object so
// that tests can script it: message boxes, the common dialogs, sounds,
// randomness, the clock, the drill's pause and ending the program.

#include <QColor>
#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// learner_or_everyone: "えらぶ" (yes) and "みんなで する" (no).
enum class MessageButtons { ok, yes_no, learner_or_everyone };
enum class MessageAnswer { ok, yes, no };
enum class PrintOutcome { printed, cancelled, failed };

class QPagedPaintDevice;

struct FontChoice {
    QString name;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const FontChoice &, const FontChoice &) = default;
};

class Platform {
public:
    virtual ~Platform() = default;

    // A modal box; "\r" separates the lines of the text.
    virtual MessageAnswer message_box(const QString &text, const QString &title,
                                      MessageButtons buttons) = 0;

    // The font dialog: the chosen face, bold and italic; the preset after a cancel.
    virtual FontChoice choose_font(const FontChoice &preset) = 0;
    // The open dialog: a full path, or empty after a cancel. filter is
    // "description|pattern|description|pattern...", the first pair selected.
    virtual QString open_file_name(const QString &folder, const QString &filter) = 0;
    // The save dialog: asks before overwriting, adds default_suffix when the user
    // typed none; empty after a cancel.
    virtual QString save_file_name(const QString &folder, const QString &filter,
                                   const QString &default_suffix) = 0;
    // The colour dialog: the chosen colour, or nothing after a cancel.
    virtual std::optional<QColor> choose_color(const QColor &current) = 0;
    // A box asking for a PIN of digits, shown as dots as they are typed: what
    // was typed, or nothing after a cancel.
    virtual std::optional<QString> ask_pin(const QString &text, const QString &title) = 0;
    // A box asking for one line of text, preset filled in: what was typed, or
    // nothing after a cancel.
    virtual std::optional<QString> ask_text(const QString &text, const QString &title, const QString &preset) = 0;
    // The print dialog; once a printer is chosen, paint draws the pages on it
    // (false when that failed).
    virtual PrintOutcome print(const QString &document_name,
                               const std::function<bool(QPagedPaintDevice &)> &paint) = 0;

    // Starts a sound file by bare name and returns at once.
    virtual void play_sound(const QString &file_name) = 0;

    // Uniform in [0, 1).
    virtual double random() = 0;
    virtual void seed_random_from_clock() = 0;

    virtual QDateTime now() = 0;

    // The reading drill's pause after each marking.
    virtual int pause_milliseconds() = 0;

    // Ends the process at once: no window's closing handling runs.
    virtual void end_program() = 0;
};

Platform &platform();
void install_platform(std::unique_ptr<Platform> implementation);
