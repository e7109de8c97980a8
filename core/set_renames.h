#pragma once
// The shipped sets were renamed (half-width digits, review sets slotted in
// between, a few new names). Results files and logs written before keep the
// old names and are never rewritten, so wherever a recorded set name is
// matched to a set it goes through here first.

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace set_renames {

// Every name the library gave a shipped set before, with its name now.
const QHash<QString, QString> &all();

// The set a recorded name stands for now. A set still going by the old name
// (a teacher's own) keeps it: at_hand says whether there is one.
QString current(const QString &recorded, const std::function<bool(const QString &)> &at_hand);

// The same, with at hand meaning a set file of that name in the problem folder.
QString current(const QString &recorded, const QString &problem_folder);

} // namespace set_renames
