#pragma once
// The records older than the newest 100 of a results table, oldest first,
// opened from the results window's "まえの せいせき": to look at, with the
// ink of a writing drill.

#include "core/learner_records.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

class frmmae : public QDialog {
    Q_OBJECT

public:
    frmmae(const LearnerRecords &records, const QList<Record> &archive, QWidget *parent);

    QTableWidget *grdmae;
    QPushButton *cmdink;
    QPushButton *cmdtojiru;

private slots:
    void cmdink_click();

private:
    const LearnerRecords records_;
    const QList<Record> archive_;
};
