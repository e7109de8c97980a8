// Code page 932 both ways: bytes that decode encode again and decode to the
// same text; typed text that can be stored reads back as Windows spells it.

#include "core/cp932.h"
#include "tests/fuzz/fuzz_target.h"

#include <algorithm>
#include <cstring>

namespace {

void run(const QByteArray &input)
{
    if (const auto text = cp932::decode(input)) {
        const auto bytes = cp932::encode(*text);
        fuzz_require(bytes.has_value(), "decoded text encodes");
        if (bytes) {
            fuzz_require(cp932::decode(*bytes) == *text, "decoded text round-trips");
            const bool ascii = std::all_of(input.begin(), input.end(),
                                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            fuzz_require(!ascii || *bytes == input, "ASCII round-trips byte for byte");
        }
    }

    QString typed(input.size() / 2, Qt::Uninitialized);
    std::memcpy(typed.data(), input.constData(), static_cast<size_t>(typed.size()) * sizeof(QChar));
    const auto stored = cp932::encode(typed);
    fuzz_require(stored.has_value() == cp932::can_store(typed), "can_store agrees with encode");
    if (stored)
        fuzz_require(cp932::decode(*stored) == cp932::to_windows_spelling(typed),
                     "stored text reads back as Windows spells it");
}

const FuzzRegistration registration{"cp932", run};

} // namespace
