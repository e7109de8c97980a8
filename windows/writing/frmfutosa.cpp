/*
 * Lets the pupil pick one of five pen widths and puts its number straight into the shared state,
 * where the writing window reads it afterwards. A button's id in the group is its sen_futosa
 * value, so one slot serves all five. OK merely closes the window: a choice counts from the moment
 * it is clicked.
 */
#include "windows/writing/frmfutosa.h"

#include "core/shared_state.h"
#include "windows/common/fonts.h"
#include "windows/common/layout.h"
#include "windows/common/palette.h"

#include <QButtonGroup>
#include <QPushButton>

namespace {
// The window is laid out in twips, 15 to a pixel, and not rescaled.
int pixels(int twips) { return twips / 15; }
} // namespace

frmfutosa::frmfutosa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmfutosa"));
    setWindowTitle(QStringLiteral("線の太さ"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(pixels(2460), pixels(3450));

    // One group of push buttons that stay down while chosen.
    auto *group = new QButtonGroup(this);
    group->setExclusive(true);
    const auto make_option = [this, group](int sen_futosa, const QString &caption) {
        auto *option = new QPushButton(caption, this);
        option->setObjectName(QStringLiteral("Option%1").arg(sen_futosa + 1));
        option->setCheckable(true);
        option->setFont(make_font(p_gothic, 14.25, true));
        set_face_colour(option, QColor(0xFF, 0xFF, 0x00));
        // The tops step by 480 twips, or 32 pixels: sen_futosa 0 sits at 16 and 4 at 144, clear of
        // the OK button at 192.
        set_cont(option, pixels(1935), pixels(495), pixels(240), pixels(240 + 480 * sen_futosa));
        group->addButton(option, sen_futosa);
        return option;
    };
    Option1 = make_option(0, QStringLiteral("もっとほそい"));
    Option2 = make_option(1, QStringLiteral("ほそい"));
    Option3 = make_option(2, QStringLiteral("ふつう"));
    Option4 = make_option(3, QStringLiteral("ふとい"));
    Option5 = make_option(4, QStringLiteral("もっとふとい"));
    connect(group, &QButtonGroup::idClicked, this, &frmfutosa::option_click);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("太さをえらんだらおしてね"));
    Command1->setFont(make_font(p_gothic, 15.75, true));
    set_cont(Command1, pixels(1455), pixels(495), pixels(480), pixels(2880));
    connect(Command1, &QPushButton::clicked, this, &frmfutosa::Command1_click);

    // Load: centred, and "ふつう" chosen as if clicked.
    centre_on_screen(this);
    // setChecked does not make the group emit idClicked, so the state is set by a direct call.
    // Opening the window therefore puts sen_futosa back to 2, even if it is then closed without a
    // click.
    Option3->setChecked(true);
    option_click(2);
}

void frmfutosa::option_click(int sen_futosa) { mkanji2::state().sen_futosa = static_cast<qint16>(sen_futosa); }

void frmfutosa::Command1_click() { close(); }
