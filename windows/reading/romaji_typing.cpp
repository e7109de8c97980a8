#include "windows/reading/romaji_typing.h"

#include "core/romaji.h"

#include <QKeyEvent>
#include <QLineEdit>

RomajiTyping::RomajiTyping(QLineEdit *box) : QObject(box), box_(box) { box->installEventFilter(this); }

bool RomajiTyping::waiting_before_caret() const
{
    return !waiting_.isEmpty() && !box_->hasSelectedText()
        && box_->text().left(box_->cursorPosition()).endsWith(waiting_);
}

void RomajiTyping::replace_waiting(const QString &text)
{
    // Through the box's own editing, so that undo and any validator see it.
    const int caret = box_->cursorPosition();
    box_->setSelection(caret, -static_cast<int>(waiting_.size()));
    box_->insert(text);
}

bool RomajiTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != box_ || event->type() != QEvent::KeyPress || box_->isReadOnly())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Backspace) {
        // The box takes the last letter away; what is left waits again (sh
        // Backspace a is さ).
        if (waiting_before_caret())
            waiting_.chop(1);
        return QObject::eventFilter(watched, event);
    }
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (key->text().size() != 1 || !romaji::takes(key->text()[0]) || (key->modifiers() & commands))
        return QObject::eventFilter(watched, event);
    // Letters left waiting elsewhere (the caret moved, the box was emptied or
    // a kana key added to it) start afresh.
    if (!waiting_before_caret())
        waiting_.clear();
    if (box_->hasSelectedText())
        box_->del();
    const romaji::Typed typed = romaji::type_key(waiting_, key->text()[0]);
    if (waiting_.isEmpty())
        box_->insert(typed.kana + typed.waiting);
    else
        replace_waiting(typed.kana + typed.waiting);
    waiting_ = typed.waiting;
    return true;
}

void RomajiTyping::finish()
{
    if (waiting_before_caret())
        replace_waiting(romaji::finish(waiting_));
    waiting_.clear();
}
