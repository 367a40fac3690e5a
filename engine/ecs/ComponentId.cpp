/*
 * Two independent counters hand out dense numbers from 0, in order of first use.
 */
#include "engine/ecs/ComponentId.hpp"

namespace Skyvane::Engine::Ecs::Detail {

uint32_t NextComponentId() {
    static uint32_t next = 0;
    return next++;
}

uint32_t NextFilterKey() {
    static uint32_t next = 0;
    return next++;
}

}  // namespace Skyvane::Engine::Ecs::Detail
