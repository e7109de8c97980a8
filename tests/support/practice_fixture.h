#pragma once
// A learner who has drilled sets of the program folder (the shipped library
// copied in), made by the program's own writers: the learner list, the
// results file and the per-problem log, each drill dated as given.

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

struct PracticeDrill {
    QString set;       // a set in the program folder, by name
    bool writing = false;
    QDate day;
    QList<int> missed; // the problems marked wrong, by number from 1
    QTime time = QTime(9, 30);
};

// Writes the learner's files for these drills, oldest first as given. The
// sets must be in the program folder. The results file keeps the last
// `records` of them (the rest moved out of the table), the log every one.
void write_practice(const QString &program_folder, const QString &learner, const QList<PracticeDrill> &drills,
                    int records = 100);

// The names of the sets in the program folder, in the title screen's order.
QStringList program_folder_sets(const QString &program_folder);

// The kanji of a problem of a set in the program folder.
QString kanji_of(const QString &program_folder, const QString &set, int problem);
