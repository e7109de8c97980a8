#pragma once
// The problem editor: a teacher makes a set of ten problems, or loads one to
// change it, and saves it as a problem-set file.

#include <QMainWindow>
#include <QString>
#include <QtGlobal>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class ProblemPreview;

class frmmondai : public QMainWindow {
    Q_OBJECT

public:
    explicit frmmondai(QWidget *parent = nullptr);

    // Twips of the design to pixels of this screen.
    float bairitu = 1.0f;
    // The screen's enlargement of the design, also of its fonts.
    float kakudai = 1.0f;
    // The slot shown in the four boxes.
    qint16 mondai_ban = 0;
    // The set came from a file: moving forward shows the stored position and length.
    bool yomikomi_zumi = false;

    QLabel *Label1;
    QLabel *Label2;
    QPushButton *cmdyomikomu;
    QLabel *Label3;
    QPlainTextEdit *Text1;
    QLabel *Label4;
    QLineEdit *Text2;
    QLabel *Label5;
    QLineEdit *Text3;
    QLabel *Label6;
    QLineEdit *Text4;
    // Under the question: it was cut at ten characters.
    QLabel *lbltyui;
    // Over the number boxes: the proposal has another place as good.
    QLabel *lblhoka;
    // Beside the boxes: the ten problems; a click opens one.
    QTableWidget *lstmondai;
    // Under them: the problem shown as the two drills will show it.
    ProblemPreview *picmihon;
    QPushButton *cmdmodoru;
    QPushButton *cmdtugi;
    QPushButton *cmdkesu;
    QPushButton *cmdhozon;
    QPushButton *cmdcancel;

    QAction *mnuyomikomu;
    QAction *mnuhajimekara;
    QAction *mnuhozon;
    QAction *mnucancel;
    QAction *mnuend;
    QAction *mnutugi;
    QAction *mnumodoru;
    QAction *mnukesu;
    QAction *mnusetumei;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void cmdtugi_click();
    void cmdmodoru_click();
    void cmdkesu_click();
    void mnuhajimekara_click();
    void cmdyomikomu_click();
    void cmdhozon_click();
    void cmdcancel_click();
    void mnuend_click();
    void mnusetumei_click();
    void Text1_change();
    void Text2_change();
    void mark_boxes_edited();
    void boxes_changed();
    void lstmondai_click(int row);

private:
    void create_controls();
    void create_menus();
    void form_load();
    void set_form();
    void store_problem(int slot);
    void show_problem(int slot, bool with_numbers);
    void set_mark_boxes(const QString &position, const QString &length);
    // Fills the number boxes with the proposal unless the teacher typed them.
    void propose_mark_boxes();
    // The proposal's note, for the boxes as they stand.
    void show_proposal_note();
    void empty_set();
    // Shows that problem in the boxes, its numbers too.
    void show_slot(int slot);
    // The red mark in the question follows the number boxes.
    void show_mark();
    // The list and the preview follow the set and the boxes.
    void show_set();
    // Asks or tells about problems the drills could not use; true: save.
    bool problems_usable();
    QString problem_label() const;
    QString size_label() const;

    // Text1 as last accepted, to tell what was just typed into it.
    QString question_before_;
    bool filling_ = false;
    // The teacher typed the numbers of the problem shown; those of each slot
    // as they were when it was stored.
    bool numbers_typed_ = false;
    std::array<bool, 10> typed_{};
};
