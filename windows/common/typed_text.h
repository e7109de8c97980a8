#pragma once
// What a text box takes from the keyboard, a paste or an input method, so that
// a data file keeps it unchanged: the quoted record form cannot hold a double
// quote, so the full-width one stands for it, and a character with no code
// page 932 form is not taken at all.

#include <QString>
#include <QValidator>
#include <limits>

class QWidget;

// The text with every ASCII double quote turned into "＂".
QString with_wide_quotes(QString typed);

// Says, beside the box, that a character just typed cannot be kept.
void tell_character_refused(QWidget *box);
inline const QString character_refused = QStringLiteral("この文字は使えません。");

// A one-line box's validator: quotes widened, and no more than `limit`
// characters (the end of what was just typed is cut).
class TypedText : public QValidator {
public:
    explicit TypedText(QObject *parent, int limit = std::numeric_limits<int>::max());

    State validate(QString &input, int &pos) const override;

private:
    int limit_;
};
