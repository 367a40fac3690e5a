// Entity: a bare identity in the world, an index plus a generation that changes when the index is reused.
// Keep handles by value; World::IsAlive tells whether one still names a living entity.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Skyvane::Engine::Ecs {

struct Entity {
    uint32_t index = UINT32_MAX;  // slot in the world's entity table
    uint32_t generation = 0;      // bumped each time the slot's entity dies, so old handles read as dead
    bool operator==(const Entity&) const = default;
};

// Names no entity; never alive. A default-constructed Entity equals it.
inline constexpr Entity NullEntity{UINT32_MAX, 0};

}  // namespace Skyvane::Engine::Ecs

template<>
struct std::hash<Skyvane::Engine::Ecs::Entity> {
    std::size_t operator()(const Skyvane::Engine::Ecs::Entity& e) const noexcept {
        return std::hash<uint64_t>()((uint64_t(e.generation) << 32) | e.index);
    }
};
