/*
 * Holds one clock per thread, with all readings zero until set.
 */
#include "engine/core/routine.hpp"

namespace engine::detail {

RoutineClock& CurrentRoutineClock() {
    static thread_local RoutineClock clock;
    return clock;
}

}  // namespace engine::detail
