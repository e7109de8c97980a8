#include "windows/common/teacher_gate.h"

#include "core/platform.h"
#include "core/teacher_lock.h"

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
    if (!teacher_lock::is_set())
        return true;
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
    case teacher_lock::Check::locked:
        tell_locked();
        return false;
    }
    return false;
}

void change_teacher_lock()
{
    if (!teacher_lock::is_set()) {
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
