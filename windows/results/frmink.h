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
    frmink(const QImage &picture, QWidget *parent);

    QLabel *picink;
    QPushButton *cmdtojiru;
};

// Opens the picture over parent, or says there is none.
void show_ink(QWidget *parent, const std::optional<QImage> &picture);
