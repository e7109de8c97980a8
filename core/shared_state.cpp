#include "core/shared_state.h"

namespace mkanji2 {

SharedState &state()
{
    static SharedState instance;
    return instance;
}

void reset_state() { state() = SharedState{}; }

} // namespace mkanji2
