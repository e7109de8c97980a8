/*
 * Offers six fixed chalk colours and a free colour dialog, and writes the pick into the PenColour
 * the caller passed in. A swatch goes straight to choose, while a colour from the dialog is first
 * compared with the board's. choose stores the colour and closes the window; closing it in another
 * way leaves choice.pen untouched.
 */
#include "windows/writing/frmiro.h"

#include "core/board_colour.h"
#include "core/platform.h"
#include "windows/common/controls.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/palette.h"

#include <QPushButton>

const std::array<frmiro::Chalk, 6> frmiro::chalks{{
    {QColor(0xFF, 0xFF, 0xFF), QStringLiteral("しろ")},
    {QColor(0xFF, 0xFF, 0x00), QStringLiteral("きいろ")},
    {QColor(0xFF, 0x99, 0xCC), QStringLiteral("ピンク")},
    {QColor(0x99, 0xCC, 0xFF), QStringLiteral("みずいろ")},
    {QColor(0xFF, 0xA0, 0x40), QStringLiteral("オレンジ")},
    {QColor(0xB0, 0xFF, 0x80), QStringLiteral("きみどり")},
}};
const QString frmiro::title = QStringLiteral("せんの いろ");
const QString frmiro::refusal = QStringLiteral("こくばんと おなじ いろは つかえないよ");

namespace {
// Designed for an 800x600 screen, in pixels: three swatches to a row.
constexpr int swatch = 90;
constexpr int gap = 15;
constexpr int columns = 3;
} // namespace

// choice is kept by reference, so the caller's object has to outlive the window.
frmiro::frmiro(PenColour &choice, QWidget *parent) : QDialog(parent), choice_(choice)
{
    setObjectName(QStringLiteral("frmiro"));
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    kakudai = screen_enlargement(this);
    const auto at = [this](double design) { return scaled(design, kakudai); };

    for (size_t i = 0; i < chalks.size(); ++i) {
        // Swatch 4 falls in column 1 of row 1, at 15 + 1 * (90 + 15) = 120 both across and down,
        // before scaling.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The name on the chalk itself, dark on every one of them.
        QPushButton *button =
            make_button(this, QStringLiteral("cmdiro_%1").arg(i), chalks[i].name, {.auto_default = false});
        set_face_colour(button, chalks[i].colour, QColor(0x00, 0x00, 0x00));
        button->setFont(make_font(gothic, 14 * kakudai, true));
        button->setCheckable(true);
        // A free colour, or the board's own colour while the eraser is in hand, matches none of
        // the six, and no swatch is pressed in.
        button->setChecked(chalks[i].colour == choice_.pen);
        set_cont(button, at(swatch), at(swatch), at(gap + column * (swatch + gap)), at(gap + row * (swatch + gap)));
        connect(button, &QPushButton::clicked, this, [this, i] { cmdiro_click(static_cast<int>(i)); });
        cmdiro[i] = button;
    }
    const int width = columns * swatch + (columns + 1) * gap;
    // The 2 is the number of rows, six chalks at three to a row, and has to grow if a seventh is
    // added. The window comes to 330 by 285 design pixels.
    const int buttons_top = gap + 2 * (swatch + gap);
    cmdhoka = make_button(this, QStringLiteral("cmdhoka"), QStringLiteral("ほかの いろ"),
                          {.face = QColor(0xFF, 0xFF, 0xFF), .auto_default = false});
    cmdhoka->setFont(make_font(gothic, 14 * kakudai, true));
    set_cont(cmdhoka, at(width - 2 * gap), at(45), at(gap), at(buttons_top));
    connect(cmdhoka, &QPushButton::clicked, this, &frmiro::cmdhoka_click);

    setFixedSize(at(width), at(buttons_top + 45 + gap));
    centre_on_screen(this);
}

void frmiro::cmdiro_click(int index) { choose(chalks[static_cast<size_t>(index)].colour); }

void frmiro::cmdhoka_click()
{
    // Without a colour back, or with one refused below, the window stays open and the pen keeps
    // its colour for another try.
    const std::optional<QColor> chosen = platform().choose_color(choice_.pen);
    if (!chosen)
        return;
    // Green on the green board: the pupil could not see what they write.
    if (board_colour::too_close(*chosen, choice_.board)) {
        platform().message_box(refusal, title, MessageButtons::ok);
        return;
    }
    choose(*chosen);
}

void frmiro::choose(const QColor &colour)
{
    choice_.pen = colour;
    close();
}
