// The learner-list reader over any file: every name it hands out can be a
// learner, whose results file stays in the program folder, and a list read
// whole is written and read back the same.

#include "core/learner_list.h"
#include "core/results_file.h"
#include "tests/fuzz/fuzz_file.h"
#include "tests/fuzz/fuzz_target.h"

#include <QFileInfo>

namespace {

void run(const QByteArray &input)
{
    const learner_list::List list = learner_list::read(fuzz_file(learner_list::file_name, input));
    for (const QString &name : list.names) {
        fuzz_require(learner_list::is_usable_name(name), "only usable names are listed");
        const QString file = results_file::name_for(true, name);
        fuzz_require(QFileInfo(file).fileName() == file && !file.contains(u'\\'),
                     "a learner's results file is a bare file name");
    }
    if (list.keep_old)
        return;
    const QString again = fuzz_file(QStringLiteral("again.dat"), {});
    bool keep_old = false;
    fuzz_require(learner_list::write(again, list.names, keep_old), "a list read whole is written");
    const learner_list::List back = learner_list::read(again);
    fuzz_require(!back.keep_old && back.names == list.names, "a written list reads back the same");
}

const FuzzRegistration registration{"learner_list", run};

} // namespace
