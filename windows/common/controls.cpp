#include "windows/common/controls.h"

#include "windows/common/palette.h"

#include <QLabel>
#include <QPushButton>

QPushButton *make_button(QWidget *parent, const QString &name, const QString &caption, const ButtonLook &look)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    if (look.face.isValid())
        set_face_colour(button, look.face);
    if (!look.tooltip.isEmpty())
        button->setToolTip(look.tooltip);
    if (look.auto_default)
        button->setAutoDefault(*look.auto_default);
    return button;
}

QLabel *make_label(QWidget *parent, const QString &name, const QString &caption, Qt::Alignment alignment)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (alignment != Qt::Alignment())
        label->setAlignment(alignment);
    return label;
}
