// BodyId: a small handle to one body of a PhysicsWorld.
// Copy it freely; a handle whose body was removed stays detectable (PhysicsWorld::Contains is false).
#pragma once
#include <cstdint>
#include <functional>

namespace Skyvane::Engine {

struct BodyId {
    std::uint32_t index = 0;       // slot in the world's body table
    std::uint32_t generation = 0;  // bumped each time the slot is reused; 0 means "no body"

    bool IsValid() const { return generation != 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
    friend auto operator<=>(const BodyId&, const BodyId&) = default;
};

}  // namespace Skyvane::Engine

template <>
struct std::hash<Skyvane::Engine::BodyId> {
    std::size_t operator()(const Skyvane::Engine::BodyId& id) const noexcept {
        return std::hash<std::uint64_t>{}((std::uint64_t(id.generation) << 32) | id.index);
    }
};
