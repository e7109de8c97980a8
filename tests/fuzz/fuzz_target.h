#pragma once
// A fuzz target feeds one input to a reader and checks what must hold for
// every input. Each file in targets/ registers one; the fuzzer links one of
// them, and the normal tests replay the kept inputs through all of them.

#include <QByteArray>
#include <vector>

using FuzzRun = void (*)(const QByteArray &input);

struct FuzzTarget {
    const char *name; // also the folder of its corpus and regressions
    FuzzRun run;
};

struct FuzzRegistration {
    FuzzRegistration(const char *name, FuzzRun run);
};

const std::vector<FuzzTarget> &fuzz_targets();

// A property that does not hold: by default it prints and aborts, so that the
// fuzzer keeps the input; the replay test records it as a failure instead.
void fuzz_require(bool holds, const char *what);
using FuzzFailureHandler = void (*)(const char *what);
void set_fuzz_failure_handler(FuzzFailureHandler handler);
