// Entity: a bare identity in the world, an index plus a generation that changes when the index is reused.
// Keep handles by value; World::IsAlive tells whether one still names a living entity.
#pragma once
#include <cstdint>

namespace Skyvane::Engine::Ecs {

struct Entity {
    uint32_t index;       // slot in the world's entity table
    uint32_t generation;  // bumped each time the slot's entity dies, so old handles read as dead
    bool operator==(const Entity&) const = default;
};

// Names no entity; never alive.
inline constexpr Entity NullEntity{UINT32_MAX, 0};

}  // namespace Skyvane::Engine::Ecs
