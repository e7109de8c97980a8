#pragma once
// The results window: the table of past drills in the results file of the
// table in use, the name and grade of the newest record, erasing all.

#include "core/results_file.h"
#include "core/results_recorder.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <array>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ProgressChart;

class frmkekka : public QDialog {
    Q_OBJECT

public:
    // Runs the whole load: shows the table with the record just made (after a
    // drill, from the score screen) or, without one, as the results file holds
    // it. Loading writes nothing.
    explicit frmkekka(const results_recorder::Recording *just_recorded = nullptr, QWidget *parent = nullptr);

    // Rows 0..103 and columns 0..5, row 0 and column 0 being the fixed ones.
    static constexpr int grid_rows = 104;
    static constexpr int grid_columns = 6;
    QString cell(int row, int column) const;

    qint16 kiroku_su = 0;
    // The design is in pixels of an 800×600 screen: the screen's enlargement.
    float bairitu = 1.0f;
    QString gakunen;
    QString hiduke;

    QTableWidget *Grid1;
    QLabel *lblnamae;
    QLineEdit *txtnamae;
    std::array<QPushButton *, 6> op1{};
    QPushButton *cmdkesu;
    QPushButton *cmdok;
    // The pupil's ink of the selected writing drill.
    QPushButton *cmdink;
    // Beside the table: the points over time and the kanji missed most.
    ProgressChart *picgraph;
    QLabel *lblmatigai;

    QAction *mnukesu;
    QAction *mnuowaru;
    QAction *mnutukaikata;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void form_activate();
    void cmdok_click();
    void cmdkesu_click();
    void cmdink_click();
    void mnutukaikata_click();
    void op1_click(int index);

private:
    void create_controls();
    void create_menus();
    void set_form();
    void set_grid_head();
    void read_seiseki();
    void show_recording(const results_recorder::Recording &recording);
    // The grid shows these records (and nothing below them).
    void show_records(const QList<results_file::Record> &records);
    QList<results_file::Record> grid_records() const;
    // The newest record's name goes into the name box and its grade is chosen.
    void take_name_and_grade(const QString &name, const QString &grade);
    // The chart and the missed kanji from the records on show and the log.
    void show_progress();
    // Saves the name box and the grade into the newest record shown, on the
    // file as it is now; false (and told) when that could not be done.
    bool write_seiseki();
    // After a change was refused: the file as it is now.
    void reload();
    void tell_not_saved();
    void select_grade(int index);
    void set_cell(int row, int column, const QString &text);
    QString results_path() const;

    QWidget *client_ = nullptr;
    QString corner_text_;
    std::array<Qt::Alignment, grid_columns> column_alignment_{};
    // The records as this window last saw them in the file.
    QList<results_file::Record> on_file_;
};
