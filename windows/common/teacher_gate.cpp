#include "windows/common/teacher_gate.h"

#include "core/platform.h"
#include "core/teacher_lock.h"

#include <QDir>

namespace {

const QString lock_title = QStringLiteral("せんせいのかぎ");

void tell(const QString &text, const QString &title = lock_title)
{
    platform().message_box(text, title, MessageButtons::ok);
}

void tell_locked()
{
    tell(QStringLiteral("かぎを３回まちがえたので、\r１分間はつかえません。"));
}

void store_failed() { tell(QStringLiteral("保存できませんでした。"), QStringLiteral("エラー")); }

QString lock_file() { return QDir::toNativeSeparators(teacher_lock::file_path()); }

// No PIN opens a file that cannot be read; the adult who looks after the
// program starts afresh by removing it.
void tell_damaged()
{
    tell(QStringLiteral("せんせいのかぎのファイルがこわれています。\r"
                        "おとなの方が、つぎのファイルを消してから、\r"
                        "かぎをかけなおしてください。\r")
         + lock_file());
}

void tell_not_counted()
{
    tell(QStringLiteral("かぎがちがいます。\r"
                        "まちがえた回数を保存できないので、\r"
                        "３回まちがえても止まりません。\r"
                        "おとなの方は、つぎのファイルに書きこめるようにしてください。\r")
         + lock_file());
}

void set_new_pin()
{
    const auto pin = platform().ask_pin(QStringLiteral("新しいかぎを、４けたから８けたの数字で入れてください。"),
                                        lock_title);
    if (!pin)
        return;
    if (!teacher_lock::is_valid_pin(*pin)) {
        tell(QStringLiteral("かぎは、４けたから８けたの数字にしてください。"));
        return;
    }
    const auto again = platform().ask_pin(QStringLiteral("たしかめのため、もういちど入れてください。"), lock_title);
    if (!again)
        return;
    if (*again != *pin) {
        tell(QStringLiteral("２回の入力がちがいます。\rかぎはかけていません。"));
        return;
    }
    if (!teacher_lock::set(*pin)) {
        store_failed();
        return;
    }
    tell(QStringLiteral("せんせいのかぎをかけました。"));
}

} // namespace

bool teacher_allows()
{
    const teacher_lock::State state = teacher_lock::state();
    if (state == teacher_lock::State::none)
        return true;
    if (state == teacher_lock::State::damaged) {
        tell_damaged();
        return false;
    }
    if (teacher_lock::is_locked(platform().now())) {
        tell_locked();
        return false;
    }
    const auto pin = platform().ask_pin(QStringLiteral("せんせいのかぎを入れてください。"), lock_title);
    if (!pin)
        return false;
    switch (teacher_lock::check(*pin, platform().now())) {
    case teacher_lock::Check::passed:
        return true;
    case teacher_lock::Check::wrong:
        tell(QStringLiteral("かぎがちがいます。"));
        return false;
    case teacher_lock::Check::wrong_not_counted:
        tell_not_counted();
        return false;
    case teacher_lock::Check::damaged:
        tell_damaged();
        return false;
    case teacher_lock::Check::locked:
        tell_locked();
        return false;
    }
    return false;
}

void change_teacher_lock()
{
    if (teacher_lock::state() == teacher_lock::State::none) {
        set_new_pin();
        return;
    }
    if (!teacher_allows())
        return;
    if (platform().message_box(QStringLiteral("せんせいのかぎをはずしますか。"), lock_title, MessageButtons::yes_no)
        != MessageAnswer::yes)
        return;
    if (!teacher_lock::clear()) {
        store_failed();
        return;
    }
    tell(QStringLiteral("せんせいのかぎをはずしました。"));
}
