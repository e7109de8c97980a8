#pragma once
// The class overview for the teacher, over a chosen period: a tab with every
// learner (and the everyone table, when it has drills) in a row (drills, the
// day of the last drill, last and average points per mode, the kanji missed
// most in reading and in writing), a tab with each learner's best points in
// every problem set, the class's most missed kanji below, sorting by any
// column, a learner's results window on a double-click, and the overview as
// CSV, as PDF or on paper.

#include "core/class_summary.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QTabWidget;
class QTableWidget;

class frmkurasu : public QDialog {
    Q_OBJECT

public:
    explicit frmkurasu(QWidget *parent = nullptr);

    // The screen's enlargement of the design (sizes in pixels of an 800×600 screen).
    float bairitu = 1.0f;

    enum Column { name_column, drills_column, last_day_column, reading_last_column, reading_average_column,
                  writing_last_column, writing_average_column, reading_missed_column, writing_missed_column,
                  column_count };

    const class_summary::Class &figures() const { return figures_; }

    QLabel *lblsetumei;
    QLabel *lblkikan;
    QComboBox *cmbkikan;
    QTabWidget *tabkurasu;
    QTableWidget *grdkurasu;
    QWidget *tabsetto;
    QTableWidget *grdsetto;
    QLabel *lblkurasu;
    QPushButton *cmdcsv;
    QPushButton *cmdpdf;
    QPushButton *cmdinsatu;
    QPushButton *cmdkurasumei;
    QPushButton *cmdok;

private slots:
    void grdkurasu_dblclick(QTableWidget *grid, int row);
    void cmbkikan_change();
    void cmdcsv_click();
    void cmdpdf_click();
    void cmdinsatu_click();
    void cmdkurasumei_click();

private:
    void create_controls();
    void set_form();
    void read_records();
    void fill_tables();
    void fill_learners();
    void fill_sets();
    void size_sets();
    // The platform's save dialog in the user's documents, on a name with
    // today's date; empty after a cancel.
    QString ask_save_path(const QString &suffix, const QString &filter);
    void tell_saved(bool saved, const QString &path);
    // The class's name for the paper, asked for the first time.
    QString class_name_for_paper();
    std::optional<QString> ask_class_name(const QString &preset);

    class_summary::ClassRecords records_;
    class_summary::Class figures_;
    bool sets_unsized_ = true; // the sets tab's columns are not yet as wide as their cells
};
