// libFuzzer's entry point for an executable that links exactly one target.

#include "tests/fuzz/fuzz_target.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const FuzzRun run = fuzz_targets().front().run;
    // No copy: a read past the input's end is caught by AddressSanitizer.
    run(QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    return 0;
}
