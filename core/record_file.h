#pragma once
// The record encoding shared by every data file: values separated by commas
// and line ends, texts optionally in double quotes, integers in decimal,
// booleans as #TRUE# and #FALSE#. Owners of files say which values stand
// where; only this file knows how they are spelled.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <initializer_list>
#include <variant>

using RecordValue = std::variant<QString, qint16, bool>;

// Builds a file's text record by record; the file helper encodes it once.
class RecordWriter {
public:
    // "text",9,#TRUE#  then CR LF
    void quoted(std::initializer_list<RecordValue> values);
    void quoted(const QList<RecordValue> &values);
    // text  or  " 9 "  then CR LF
    void plain(const RecordValue &value);
    const QString &text() const { return text_; }

private:
    QString text_;
};

// Reads values one after another from a file's decoded text. Every read
// returns false on a read failure: nothing left, or a number that does not fit.
class RecordReader {
public:
    explicit RecordReader(QString text);

    bool read_text(QString &out);
    bool read_integer(qint16 &out);
    bool read_boolean(bool &out);
    // The cells of the results files: a quoted value as text, a bare one as written.
    bool read_untyped(QString &out);

    // Nothing left to read (only spaces and line ends may remain).
    bool at_end() const;

private:
    enum class Kind { text, number };
    bool read_field(Kind kind, QString &field, bool &was_quoted);
    void skip_spaces();
    void skip_separator();

    QString text_;
    qsizetype pos_ = 0;
};
