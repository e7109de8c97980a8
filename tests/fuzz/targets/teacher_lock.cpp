// The PIN file over any bytes: a file that is there always guards (a PIN or
// damaged, never no PIN), a damaged one is never opened, counted or changed,
// and a wrong PIN on a readable one leaves it readable and guarding.

#include "core/program_folder.h"
#include "core/teacher_lock.h"
#include "tests/fuzz/fuzz_file.h"
#include "tests/fuzz/fuzz_target.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void run(const QByteArray &input)
{
    const QString path = fuzz_file(QStringLiteral("kagi.dat"), input);
    // Never the real user's settings store, and the PIN file of this folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QFileInfo(path).path());
    program_folder::use(QFileInfo(path).path());
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1775640600);
    const teacher_lock::State state = teacher_lock::state();
    fuzz_require(state != teacher_lock::State::none, "a PIN file that is there guards");
    if (state == teacher_lock::State::damaged) {
        fuzz_require(teacher_lock::check(QStringLiteral("0000"), now) == teacher_lock::Check::damaged,
                     "a damaged PIN file opens nothing");
        fuzz_require(bytes_of(path) == input, "a damaged PIN file is left as it was");
        return;
    }
    // Counts up to the bound take seconds a try under the sanitizers: only
    // the readable files with a small one are tried with a PIN.
    static const QRegularExpression small_count(QStringLiteral("^\"[^\"]*\",\"[^\"]*\",\"0*\\d{1,4}\","));
    if (!small_count.match(QString::fromLatin1(input)).hasMatch())
        return;
    const teacher_lock::Check check = teacher_lock::check(QStringLiteral("0000"), now);
    fuzz_require(check != teacher_lock::Check::damaged && check != teacher_lock::Check::wrong_not_counted,
                 "a readable PIN file is checked and counted");
    fuzz_require(teacher_lock::state() == teacher_lock::State::set, "a wrong try leaves the PIN readable");
}

const FuzzRegistration registration{"teacher_lock", run};

} // namespace
