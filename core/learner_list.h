#pragma once
// The learner list "k3siyou.dat": the count, then one name per line, every
// line in the plain form. And which names may be learners at all.

#include "core/file_lock.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace learner_list {

inline const QString file_name = QStringLiteral("k3siyou.dat");

// What the class overview calls the everyone table; no learner may take it.
inline const QString everyone_name = QStringLiteral("みんな");

struct List {
    QStringList names;
    // The file is there but could not be read whole (or held names that
    // cannot be learners): it is kept as a copy before it is first replaced.
    bool keep_old = false;
    // The names that were left out.
    QStringList refused;
};

// A missing file is an empty list. Names that is_usable_name refuses, and
// names of the program's own files in the list's folder, are left out.
List read(const QString &path);

// keep_old as for text_file::write.
bool write(const QString &path, const QStringList &names, bool &keep_old);

// One read-modify-write under the list's lock, so that copies of the program
// sharing the folder lose nothing of one another's: change gets the names as
// the file holds them now and returns true to have them written.
LockedChange update(const QString &path, const std::function<bool(QStringList &names)> &change);

// A name whose results file lies in the program folder under a name every
// file system takes, and that comes back unchanged from the list file.
bool is_usable_name(const QString &name);

// A name a new learner may take: usable, not the everyone table's, and with
// no space at either end (ordinary or full-width), so that no two learners
// look alike in the list or the class overview.
// Names already listed are read as they stand.
bool may_add_name(const QString &name);

// A name whose results file in that folder would be a file the program keeps
// for itself (today the learner list), compared as the folder's file system
// compares names: where it ignores letter case, "SIYOU" too.
bool names_own_file(const QString &folder, const QString &name);

} // namespace learner_list
