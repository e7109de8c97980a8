#pragma once
// The table from which the shipped problem sets are written: UTF-8 text,
// tab-separated, a header line, then one problem per line:
//   set <TAB> question <TAB> answer <TAB> position <TAB> length <TAB> note
// The note is optional: clauses separated by "；". A clause beginning with the
// name of a checker rule and a colon ("homophone: ...") says why that problem
// is exempt from the rule (core/library_check.h); any other clause is a
// comment. Empty lines and lines starting with # are skipped.

#include "core/shared_state.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct LibrarySet {
    QString name;
    int count = 0;       // problems the table lists for the set
    ProblemSet problems; // answers in kotae; mondai_last = count - 1
    std::array<QString, 10> notes;
};

struct LibraryTable {
    QList<LibrarySet> sets; // in the order the table first names them
    QStringList errors;     // lines that do not fit the layout, by line number
};

LibraryTable read_library_table(const QString &text);
// The table of a file; a file that cannot be read is one error.
LibraryTable read_library_table_file(const QString &path);
