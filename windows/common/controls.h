#pragma once
// Buttons and labels carrying their names, so that tools and tests find them.
// Every helper here takes the parent, the name, the caption, then what sets
// the control apart.

#include <QColor>
#include <QString>
#include <Qt>
#include <optional>

class QLabel;
class QPushButton;
class QWidget;

struct ButtonLook {
    QColor face;    // through the shared palette style; invalid: the style's own
    QString tooltip;
    // Enter presses the button that has the focus; unset: Qt's rule (in a dialog).
    std::optional<bool> auto_default;
};

QPushButton *make_button(QWidget *parent, const QString &name, const QString &caption = QString(),
                         const ButtonLook &look = {});

// alignment: none leaves the label's own (left, centred down).
QLabel *make_label(QWidget *parent, const QString &name, const QString &caption = QString(),
                   Qt::Alignment alignment = {});
