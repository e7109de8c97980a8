#pragma once
// Bringing a class's results together from computers that share no folder:
// the learners, records, archives, logs and ink of another program folder
// (a USB stick, a folder copied from another computer) are taken into this
// one under the locks, and the other way round. Nothing is taken twice.

#include <QString>

namespace records_gathering {

enum class Refusal {
    none,
    not_a_program_folder, // no learner list there
    same_folder,
    unreadable,    // a file there cannot be read whole: detail names it
    unusable_name, // a learner there whose name this folder cannot store: detail
    failed,        // a file here could not be written: what came in before stays
};

struct Report {
    Refusal refusal = Refusal::none;
    QString detail;
    int learners = 0; // new here
    int records = 0;
};

// Takes the other program folder's records into this one. Everything is
// read and checked first: a refusal before the writing changes nothing.
Report gather(const QString &from, const QString &into);

// Copies this folder's records into a folder, made a program folder first
// (an empty learner list) when it is none.
Report write_out(const QString &from, const QString &into);

} // namespace records_gathering
