#include "windows/common/qt_platform.h"

#include "core/program_folder.h"
#include "windows/common/sound_player.h"
#include "core/teacher_lock.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {
QWidget *dialog_parent() { return QApplication::activeWindow(); }

// What the font dialog opens on.
QFont font_dialog_start(const FontChoice &preset)
{
    QFont wanted(preset.name);
    wanted.setBold(preset.bold);
    wanted.setItalic(preset.italic);
    // The dialog selects only a family and a style it lists by their exact
    // names: the installed face that stands for the name (in the names of the
    // user's language), and of its styles the nearest in weight on the same
    // side of bold, the right slant first. A semibold is the bold of Klee One.
    const QString family = QFontInfo(wanted).family();
    const int target = preset.bold ? QFont::Bold : QFont::Normal;
    QString best;
    int best_cost = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        const bool bold = weight > QFont::Medium;
        const int cost = (QFontDatabase::italic(family, style) != preset.italic ? 10000 : 0)
                         + (bold != preset.bold ? 1000 : 0) + std::abs(weight - target);
        if (cost < best_cost) {
            best_cost = cost;
            best = style;
        }
    }
    const int points = QApplication::font().pointSize() > 0 ? QApplication::font().pointSize() : 12;
    if (best.isEmpty()) {
        wanted.setPointSize(points);
        return wanted;
    }
    return QFontDatabase::font(family, best, points);
}

} // namespace

QStringList file_dialog_filters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(parts[i], parts[i + 1]);
    return filters;
}

QtPlatform::QtPlatform() { seed_random_from_clock(); }

QtPlatform::~QtPlatform() = default;

MessageAnswer QtPlatform::message_box(const QString &text, const QString &title, MessageButtons buttons)
{
    QString shown = text;
    shown.replace(u'\r', u'\n');
    if (buttons == MessageButtons::ok) {
        QMessageBox::information(dialog_parent(), title, shown, QMessageBox::Ok);
        return MessageAnswer::ok;
    }
    if (buttons == MessageButtons::learner_or_everyone) {
        QMessageBox box(QMessageBox::Question, title, shown, QMessageBox::NoButton, dialog_parent());
        QPushButton *choose = box.addButton(QStringLiteral("えらぶ"), QMessageBox::YesRole);
        // Esc and the close box go on together, as before the question was asked.
        box.addButton(QStringLiteral("みんなで する"), QMessageBox::NoRole);
        box.setDefaultButton(choose);
        box.exec();
        return box.clickedButton() == choose ? MessageAnswer::yes : MessageAnswer::no;
    }
    const auto answer = QMessageBox::question(dialog_parent(), title, shown,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    return answer == QMessageBox::Yes ? MessageAnswer::yes : MessageAnswer::no;
}

FontChoice QtPlatform::choose_font(const FontChoice &preset)
{
    const QFont initial = font_dialog_start(preset);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, dialog_parent());
    if (!ok)
        return preset;
    const FontChoice choice{chosen.family(), chosen.bold(), chosen.italic()};
    // OK on what was shown keeps the stored name, which may be one the
    // dialog only showed a stand-in for ("ＭＳ ゴシック").
    if (choice == FontChoice{initial.family(), initial.bold(), initial.italic()})
        return preset;
    return choice;
}

QString QtPlatform::open_file_name(const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(dialog_parent(), QString(), folder,
                                        file_dialog_filters(filter).join(QStringLiteral(";;")));
}

QString QtPlatform::save_file_name(const QString &folder, const QString &filter,
                                   const QString &default_suffix)
{
    QFileDialog dialog(dialog_parent(), QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(file_dialog_filters(filter));
    dialog.setDefaultSuffix(default_suffix);
    // The dialog asks before it overwrites an existing file (its default).
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

std::optional<QColor> QtPlatform::choose_color(const QColor &current)
{
    const QColor chosen = QColorDialog::getColor(current, dialog_parent());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> QtPlatform::ask_pin(const QString &text, const QString &title)
{
    QInputDialog dialog(dialog_parent());
    dialog.setObjectName(QStringLiteral("pin_dialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString(text).replace(u'\r', u'\n'));
    dialog.setTextEchoMode(QLineEdit::Password);
    dialog.setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    // The dialog's own line edit takes only digits, at most as many as a PIN has.
    if (auto *box = dialog.findChild<QLineEdit *>()) {
        box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(teacher_lock::longest_pin)), box));
        box->setMaxLength(teacher_lock::longest_pin);
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

std::optional<QString> QtPlatform::ask_text(const QString &text, const QString &title, const QString &preset)
{
    QInputDialog dialog(dialog_parent());
    dialog.setObjectName(QStringLiteral("text_dialog"));
    dialog.setWindowTitle(title);
    dialog.setLabelText(QString(text).replace(u'\r', u'\n'));
    dialog.setTextValue(preset);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

PrintOutcome QtPlatform::print(const QString &document_name, const std::function<bool(QPagedPaintDevice &)> &paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document_name);
    QPrintDialog dialog(&printer, dialog_parent());
    dialog.setObjectName(QStringLiteral("print_dialog"));
    if (dialog.exec() != QDialog::Accepted)
        return PrintOutcome::cancelled;
    return paint(printer) ? PrintOutcome::printed : PrintOutcome::failed;
}

void QtPlatform::play_sound(const QString &file_name)
{
    // The current folder first, as a bare name means; then the program folder,
    // so the sounds play whichever folder a window made current.
    QString path = QFileInfo(file_name).absoluteFilePath();
    if (!QFileInfo::exists(path))
        path = QDir(program_folder::path()).filePath(file_name);
    if (!QFileInfo::exists(path))
        return;
    if (!sound_module_tried_) {
        sound_module_tried_ = true;
        sound_module_.setFileName(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(FUDEMARU_SOUND_MODULE)));
        if (const auto make = reinterpret_cast<MakeSoundPlayer>(sound_module_.resolve(make_sound_player_name)))
            sounds_.reset(make());
    }
    // Without the module the program goes on silent.
    if (sounds_)
        sounds_->play(path);
}

double QtPlatform::random()
{
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(generator_);
    return r < 1.0 ? r : std::nextafter(1.0, 0.0); // the distribution may round up to 1
}

void QtPlatform::seed_random_from_clock()
{
    generator_.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}

QDateTime QtPlatform::now() { return QDateTime::currentDateTime(); }

int QtPlatform::pause_milliseconds() { return 1000; }

void QtPlatform::end_program()
{
    // At once: no window's closing handling runs. Every file was written and
    // committed when it was saved, so nothing is pending.
    std::fflush(nullptr);
    std::_Exit(0);
}
