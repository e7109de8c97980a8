#pragma once
// The score screen at the end of either drill: the points, and the way on
// (results, the same drill again, another problem set, or the end).

#include <QPointer>
#include <QSize>
#include <QWidget>

class frmkekka;
class QLabel;
class QPushButton;
class QSvgWidget;

class frmtokuten : public QWidget {
    Q_OBJECT

public:
    explicit frmtokuten(QWidget *parent = nullptr);

    QSvgWidget *picture; // the background illustration
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *cmdkekka;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

    // Places the labels and buttons for a client area of this size.
    void lay_out(QSize inner);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdkekka_click();
    void Command1_click();
    void Command2_click();
    void Command3_click();

private:
    void create_controls();
    void form_load();
    void load_results();
    void fit_points();
    void leave();

    QWidget *stage_ = nullptr;
    bool leaving_ = false;
    // The results window this screen loaded (hidden) or showed; gone once unloaded.
    QPointer<frmkekka> kekka_;
};
