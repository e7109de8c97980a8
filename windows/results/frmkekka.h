#pragma once
// The results window: the newest 100 drills of one learner's records (or
// everyone's), the older ones on a button, the name and grade of the newest
// record, erasing all.

#include "core/learner_records.h"

#include <QDialog>
#include <QString>
#include <QtGlobal>
#include <array>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class ProgressChart;

class frmkekka : public QDialog {
    Q_OBJECT

public:
    // Runs the whole load: shows the records with the drill just recorded
    // (after a drill, from the score screen) or, without one, as the files
    // hold them. Loading writes nothing.
    explicit frmkekka(const LearnerRecords &records = LearnerRecords::in_use(),
                      const Recording *just_recorded = nullptr, QWidget *parent = nullptr);

    // A drill recorded while the window was up: shown as if it had come with it.
    void show_recording(const Recording &recording);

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
    // The records older than the newest 100.
    QPushButton *cmdmae;
    // Beside the table: the points over time and the kanji missed most.
    ProgressChart *picgraph;
    QLabel *lblmatigai;

    QAction *mnukesu;
    QAction *mnuowaru;
    QAction *mnutukaikata;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

signals:
    // The drill that could not be recorded at first was saved by OK.
    void drill_saved();

private slots:
    void cmdok_click();
    void cmdkesu_click();
    void cmdink_click();
    void cmdmae_click();
    void mnutukaikata_click();
    void op1_click(int index);

private:
    void create_controls();
    void create_menus();
    void set_form();
    void set_grid_head();
    void read_seiseki();
    // The grid shows these records (and nothing below them).
    void show_records(const QList<Record> &records);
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

    QWidget *client_ = nullptr;
    QString corner_text_;
    std::array<Qt::Alignment, grid_columns> column_alignment_{};
    const LearnerRecords records_;
    // The records as this window last saw them in the files.
    History on_file_;
    // The drill just finished when it could not be recorded: shown last, and
    // saved with everything that goes with it by OK.
    std::optional<Recording> unsaved_;
};
