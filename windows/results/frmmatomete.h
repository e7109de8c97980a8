#pragma once
// Many new learners at once for the learner window: names typed or pasted
// one per line, or read from a class list file into the box first. The
// learner window adds what the box holds when "いれる" is pressed.

#include <QDialog>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmmatomete : public QDialog {
    Q_OBJECT

public:
    explicit frmmatomete(QWidget *parent = nullptr);

    // The names in the box, one a line, without empty lines.
    QStringList names() const;

    QLabel *lblsetumei;
    QPlainTextEdit *txtnamae;
    QPushButton *cmdfile;
    QPushButton *cmdok;
    QPushButton *cmdcancel;

private slots:
    void cmdfile_click();
};
