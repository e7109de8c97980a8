#pragma once
// The pupil's ink of one writing drill, as kept beside its record: the
// results window opens it from "かいた字" and it closes with its own button.

#include <QDialog>
#include <optional>

class QImage;
class QLabel;
class QPushButton;

class frmink : public QDialog {
    Q_OBJECT

public:
    // The picture shrunk to fit the screen it opens on, the button in view.
    frmink(const QImage &picture, QWidget *parent);

    QLabel *picink;
    QPushButton *cmdtojiru;
};

// Opens the picture over parent; says "見つかりません。" when there is none and
// that it cannot be read when a file is there that is no picture (a null one).
void show_ink(QWidget *parent, const std::optional<QImage> &picture);
