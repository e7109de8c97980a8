#pragma once
// The pen-width window: five widths to choose from, "ふつう" each time it opens.

#include <QDialog>

class QPushButton;

class frmfutosa : public QDialog {
    Q_OBJECT

public:
    explicit frmfutosa(QWidget *parent = nullptr);

    // Option1 .. Option5 set sen_futosa to 0 .. 4.
    QPushButton *Option1;
    QPushButton *Option2;
    QPushButton *Option3;
    QPushButton *Option4;
    QPushButton *Option5;
    QPushButton *Command1;

private slots:
    void option_click(int sen_futosa);
    void Command1_click();
};
