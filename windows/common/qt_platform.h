#pragma once
// The platform layer on real Qt: message boxes, dialogs, sounds, clock.

#include "core/platform.h"

#include <QLibrary>
#include <memory>
#include <random>

class SoundPlayer;

class QtPlatform : public Platform {
public:
    QtPlatform();
    ~QtPlatform() override;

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

private:
    // Loaded with the first sound; kept loaded while the player lives.
    QLibrary sound_module_;
    std::unique_ptr<SoundPlayer> sounds_;
    bool sound_module_tried_ = false;
    std::mt19937 generator_;
};

// "漢字問題３年|*.ka3|..." as the name filters of a Qt file dialog.
QStringList file_dialog_filters(const QString &filter);
