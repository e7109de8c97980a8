#pragma once
// Latin letters typed into an answer box on a keyboard without an input
// method become hiragana as they are typed. What an input method commits
// comes in its own event and is never converted.

#include <QObject>
#include <QString>

class QLineEdit;

class RomajiTyping : public QObject {
public:
    // Watches the box's key presses; lives as long as the box.
    explicit RomajiTyping(QLineEdit *box);

    // Before the answer is marked or a kana key adds to the box: a lone "n"
    // still waiting becomes ん, other waiting letters go.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Replaces the letters still waiting before the caret with this text.
    void replace_waiting(const QString &text);
    bool waiting_before_caret() const;

    QLineEdit *box_;
    QString waiting_;
};
