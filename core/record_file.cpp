#include "core/record_file.h"

#include <algorithm>

namespace {

QString quoted_form(const RecordValue &value)
{
    if (const auto *text = std::get_if<QString>(&value))
        return u'"' + *text + u'"';
    if (const auto *number = std::get_if<qint16>(&value))
        return QString::number(*number);
    return std::get<bool>(value) ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#");
}

bool is_line_end(QChar c) { return c == u'\r' || c == u'\n'; }

} // namespace

void RecordWriter::quoted(std::initializer_list<RecordValue> values)
{
    quoted(QList<RecordValue>(values));
}

void RecordWriter::quoted(const QList<RecordValue> &values)
{
    QStringList fields;
    for (const auto &value : values)
        fields << quoted_form(value);
    text_ += fields.join(u',') + QStringLiteral("\r\n");
}

void RecordWriter::plain(const RecordValue &value)
{
    if (const auto *number = std::get_if<qint16>(&value)) {
        // A space stands where a plus sign would, and one follows the digits.
        const QString digits = QString::number(*number);
        text_ += (*number < 0 ? digits : u' ' + digits) + QStringLiteral(" \r\n");
        return;
    }
    if (const auto *text = std::get_if<QString>(&value)) {
        text_ += *text + QStringLiteral("\r\n");
        return;
    }
    text_ += quoted_form(value) + QStringLiteral("\r\n");
}

RecordReader::RecordReader(QString text) : text_(std::move(text)) {}

void RecordReader::skip_spaces()
{
    while (pos_ < text_.size() && text_[pos_] == u' ')
        ++pos_;
}

void RecordReader::skip_separator()
{
    if (pos_ >= text_.size())
        return;
    if (text_[pos_] == u',') {
        ++pos_;
    } else if (text_[pos_] == u'\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
    } else if (text_[pos_] == u'\n') {
        ++pos_;
    }
}

bool RecordReader::at_end() const
{
    for (qsizetype i = pos_; i < text_.size(); ++i)
        if (text_[i] != u' ' && !is_line_end(text_[i]))
            return false;
    return true;
}

bool RecordReader::read_field(Kind kind, QString &field, bool &was_quoted)
{
    skip_spaces();
    if (pos_ >= text_.size())
        return false;
    was_quoted = text_[pos_] == u'"';
    if (was_quoted) {
        const qsizetype close = text_.indexOf(u'"', pos_ + 1);
        const qsizetype end = close < 0 ? text_.size() : close;
        field = text_.mid(pos_ + 1, end - pos_ - 1);
        pos_ = close < 0 ? text_.size() : close + 1;
        while (pos_ < text_.size() && text_[pos_] != u',' && !is_line_end(text_[pos_]))
            ++pos_;
    } else {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != u',' && !is_line_end(text_[pos_])
               && (kind == Kind::text || text_[pos_] != u' '))
            ++pos_;
        field = text_.mid(start, pos_ - start);
        if (kind == Kind::number)
            skip_spaces();
    }
    skip_separator();
    return true;
}

bool RecordReader::read_text(QString &out)
{
    bool quoted = false;
    return read_field(Kind::text, out, quoted);
}

bool RecordReader::read_untyped(QString &out) { return read_text(out); }

bool RecordReader::read_integer(qint16 &out)
{
    QString field;
    bool quoted = false;
    if (!read_field(Kind::number, field, quoted))
        return false;
    const QString digits = field.trimmed();
    bool ok = false;
    const qlonglong value = digits.toLongLong(&ok);
    if (!ok) {
        // A field that is no number reads as 0; digits too many for any integer do not fit.
        const auto sign = (digits.startsWith(u'-') || digits.startsWith(u'+')) ? 1 : 0;
        const bool all_digits = digits.size() > sign
            && std::all_of(digits.begin() + sign, digits.end(),
                           [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (all_digits)
            return false;
        out = 0;
        return true;
    }
    if (value < -32768 || value > 32767)
        return false;
    out = static_cast<qint16>(value);
    return true;
}

bool RecordReader::read_boolean(bool &out)
{
    QString field;
    bool quoted = false;
    if (!read_field(Kind::number, field, quoted))
        return false;
    out = field.trimmed().compare(QStringLiteral("#TRUE#"), Qt::CaseInsensitive) == 0;
    return true;
}
