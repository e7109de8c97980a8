// The ink viewer's input over any bytes: a file that is there is a picture
// or "cannot be read", never "not found", and a picture handed to the viewer
// is not empty and within the size the reader allows.

#include "core/ink_file.h"
#include "tests/fuzz/fuzz_file.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

void run(const QByteArray &input)
{
    const auto picture = ink_file::read(fuzz_file(QStringLiteral("k3fuzz_001.png"), input));
    fuzz_require(picture.has_value(), "a file that is there is found");
    if (picture->isNull())
        return;
    fuzz_require(picture->width() > 0 && picture->height() > 0, "a picture shown has pixels");
    fuzz_require(qint64(picture->width()) * picture->height() <= 20'000'000, "a picture shown is of a bounded size");
}

const FuzzRegistration registration{"ink_file", run};

} // namespace
