#pragma once
// The class overview for the teacher: every learner and the everyone table
// in a row (drills, last and average points per mode, the kanji missed most),
// the class's most missed kanji below, sorting by any column, a learner's
// results window on a double-click, and the overview as CSV or PDF.

#include "core/class_summary.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

class frmkurasu : public QDialog {
    Q_OBJECT

public:
    explicit frmkurasu(QWidget *parent = nullptr);

    // The screen's enlargement of the design (sizes in pixels of an 800×600 screen).
    float bairitu = 1.0f;

    enum Column { name_column, drills_column, reading_last_column, reading_average_column,
                  writing_last_column, writing_average_column, missed_column, column_count };

    const class_summary::Class &figures() const { return figures_; }

    QLabel *lblsetumei;
    QTableWidget *grdkurasu;
    QLabel *lblkurasu;
    QPushButton *cmdcsv;
    QPushButton *cmdpdf;
    QPushButton *cmdok;

private slots:
    void grdkurasu_dblclick(int row);
    void cmdcsv_click();
    void cmdpdf_click();

private:
    void create_controls();
    void set_form();
    void read_figures();
    void fill_table();
    // The platform's save dialog in the user's documents; empty after a cancel.
    QString ask_save_path(const QString &file_name, const QString &filter, const QString &suffix);
    void tell_saved(bool saved);

    class_summary::Class figures_;
};
