#include "tests/fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::vector<FuzzTarget> &registry()
{
    static std::vector<FuzzTarget> targets;
    return targets;
}

void abort_on_failure(const char *what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

FuzzFailureHandler failure_handler = abort_on_failure;

} // namespace

FuzzRegistration::FuzzRegistration(const char *name, FuzzRun run)
{
    registry().push_back({name, run});
}

const std::vector<FuzzTarget> &fuzz_targets()
{
    return registry();
}

void fuzz_require(bool holds, const char *what)
{
    if (!holds)
        failure_handler(what);
}

void set_fuzz_failure_handler(FuzzFailureHandler handler)
{
    failure_handler = handler ? handler : abort_on_failure;
}
