#include "core/platform.h"

namespace {
std::unique_ptr<Platform> &installed()
{
    static std::unique_ptr<Platform> instance;
    return instance;
}
} // namespace

Platform &platform()
{
    Q_ASSERT(installed());
    return *installed();
}

void install_platform(std::unique_ptr<Platform> implementation)
{
    installed() = std::move(implementation);
}
