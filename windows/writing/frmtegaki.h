#pragma once
// The writing drill: ten problems in a random order; the pupil writes each
// kanji on the canvas, reveals the model answer and marks the attempt.

#include "core/drill.h"

#include <QMainWindow>
#include <memory>

class DrawingCanvas;
class PictureBox;
class StrokeOrderView;
struct WritingCheckResult;
class QAction;
class QLabel;
class QPushButton;

class frmtegaki : public QMainWindow {
    Q_OBJECT

public:
    // A whole drill in a random order, or one over just the given slots.
    explicit frmtegaki(const QList<qint16> &order = {}, QWidget *parent = nullptr);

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
    // The writing check's line beside the model answer, and the number of
    // the stroke due where the order first differed, on the model.
    QLabel *lblcheck;
    QLabel *lblbangou;
    // Beside the check's line when it is about the order or a direction:
    // the model's strokes one by one, over the model answer.
    QPushButton *cmdkakijun;
    StrokeOrderView *kakijun_view;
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
    QAction *mnukakijun;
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

    // What the writing check tells the pupil, one kind line per finding.
    static QString check_line(const WritingCheckResult &result);
    // Said once a run when there are no stroke templates to check with.
    static const QString check_off_line;
    // Said the first time in a drill that a traced problem is marked ○.
    static const QString practice_line;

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
    void cmdkakijun_click();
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
    void form_load(const QList<qint16> &order);
    void set_form();
    void jyunbi();
    // The sizes of the model answer and the practice print follow the answer's length.
    void set_answer_fonts();
    void show_score_so_far();
    // The model answer's label: the answer, ○ or ×, in the display face.
    void show_model(const QString &text);
    void hide_kakijun();
    // The writing check of the attempt, when it is switched on.
    void show_check();
    // The number of the answer's stroke (from 0) at its start on the model.
    void show_stroke_number(int character, int stroke);
    void say(const QString &line);
    void hide_check();
    void enable_marks(bool enabled);
    // Unloads the window after it has shown the next one.
    void leave();
    // Pen or eraser pressed in, as the pen colour says.
    void show_tool();

    std::unique_ptr<Drill> drill_;
    bool practice_told_ = false;
    QWidget *stage_ = nullptr;
    bool leaving_ = false;
};
