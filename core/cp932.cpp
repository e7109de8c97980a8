#include "core/cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace cp932 {

namespace {

constexpr auto codec_name = "windows-31j";

// ICU's table comes from IBM, which rotates three control codes
// (byte 1A is U+001C, 1C is U+007F, 7F is U+001A); Windows keeps them as they are.
QChar ibm_to_windows(QChar c)
{
    switch (c.unicode()) {
    case 0x1C: return QChar(0x1A);
    case 0x7F: return QChar(0x1C);
    case 0x1A: return QChar(0x7F);
    default: return c;
    }
}

QChar windows_to_ibm(QChar c)
{
    switch (c.unicode()) {
    case 0x1A: return QChar(0x1C);
    case 0x1C: return QChar(0x7F);
    case 0x7F: return QChar(0x1A);
    default: return c;
    }
}

} // namespace

std::optional<QString> decode(const QByteArray &bytes)
{
    // Plain ASCII reads the same through the table: the start-up files are
    // read without loading the converter.
    if (std::all_of(bytes.cbegin(), bytes.cend(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    QStringDecoder decoder(codec_name, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    for (QChar &c : text)
        c = ibm_to_windows(c);
    return text;
}

QString to_windows_spelling(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        switch (c.unicode()) {
        case 0x301C: c = QChar(0xFF5E); break; // wave dash
        case 0x2212: c = QChar(0xFF0D); break; // minus sign
        case 0x00A2: c = QChar(0xFFE0); break; // cent
        case 0x00A3: c = QChar(0xFFE1); break; // pound
        case 0x00AC: c = QChar(0xFFE2); break; // not sign
        default: break;
        }
    }
    return out;
}

std::optional<QByteArray> encode(const QString &text)
{
    const QString windows = to_windows_spelling(text);
    QString ibm = windows;
    for (QChar &c : ibm)
        c = windows_to_ibm(c);
    QStringEncoder encoder(codec_name, QStringConverter::Flag::Stateless);
    if (!encoder.isValid())
        return std::nullopt;
    QByteArray bytes = encoder.encode(ibm);
    if (encoder.hasError())
        return std::nullopt;
    // A character that maps one way only (a best fit) would change on reading.
    const auto back = decode(bytes);
    if (!back || *back != windows)
        return std::nullopt;
    return bytes;
}

bool can_store(const QString &text) { return encode(text).has_value(); }

QString with_stand_ins(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the BMP is two units, and one stand-in.
        const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, units);
        out += can_store(character) ? character : QStringLiteral("〓");
        i += units - 1;
    }
    return out;
}

} // namespace cp932
