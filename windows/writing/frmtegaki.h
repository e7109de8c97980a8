#pragma once
// The writing drill: ten problems in a random order; the pupil writes each
// kanji on the canvas, reveals the model answer and marks the attempt.

#include "core/drill.h"

#include <QMainWindow>
#include <memory>

class DrawingCanvas;
class PictureBox;
class QAction;
class QLabel;
class QPushButton;

class frmtegaki : public QMainWindow {
    Q_OBJECT

public:
    explicit frmtegaki(QWidget *parent = nullptr);

    float bairitu = 1.0f;
    // The order, the position, the self-marking and the score.
    const Drill &drill() const { return *drill_; }
    // The pupil chose, at the end, to look at the saved answers.
    bool kotae_mita = false;

    QLabel *lblkai;
    QLabel *lblten;
    QLabel *lblmondai;
    QLabel *lblkana;
    QLabel *lblkotae;
    DrawingCanvas *pickotae;
    PictureBox *picback;
    PictureBox *pichozon;
    QWidget *pictool;
    QPushButton *cmdtasikame;
    QPushButton *cmdmaru;
    QPushButton *cmdbatu;
    QPushButton *cmdrensyu;
    QPushButton *cmdtugi;
    QPushButton *cmdsen;
    QPushButton *cmdkesu;
    QPushButton *cmdyarinaosi;
    QPushButton *cmdclear;
    QPushButton *cmdfutosa;
    QPushButton *cmdcolor;

    QAction *mnutasikame;
    QAction *mnumaru;
    QAction *mnubatu;
    QAction *mnurensyu;
    QAction *mnutugi;
    QAction *mnumodoru;
    QAction *mnuend;
    QAction *mnusen;
    QAction *mnukesigomu;
    QAction *mnuyarinaosu;
    QAction *mnuclear;
    QAction *mnufutosa;
    QAction *mnucolor;
    QAction *mnudasu;
    QAction *mnukakusu;
    QAction *mnuhelp;

    // The help message's lines and title.
    static const QString help_text;
    static const QString help_title;

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdtasikame_click();
    void cmdmaru_click();
    void cmdbatu_click();
    void cmdrensyu_click();
    void cmdtugi_click();
    void cmdsen_click();
    void cmdkesu_click();
    void cmdyarinaosi_click();
    void cmdclear_click();
    void cmdfutosa_click();
    void cmdcolor_click();
    void mnumodoru_click();
    void mnuend_click();
    void mnudasu_click();
    void mnukakusu_click();
    void mnuhelp_click();

private:
    void create_controls();
    void create_menus();
    void form_load();
    void set_form();
    void jyunbi();
    // The sizes of the model answer and the practice print follow the answer's length.
    void set_answer_fonts();
    void show_score_so_far();
    void enable_marks(bool enabled);
    // Unloads the window after it has shown the next one.
    void leave();
    // Pen or eraser pressed in, as the pen colour says.
    void show_tool();

    std::unique_ptr<Drill> drill_;
    QWidget *stage_ = nullptr;
    bool leaving_ = false;
};
