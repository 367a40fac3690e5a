// EntityTable: the world's list of entity slots (generation, alive flag, component count) and its free list.
// World owns one; filters read it to skip entities that died during a walk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ecs/Entity.hpp"

namespace Skyvane::Engine::Ecs {

class EntityTable {
public:
    explicit EntityTable(size_t capacity);

    Entity Create();
    // Frees the slot and bumps its generation; the handle and every copy of it read as dead from now on.
    void Kill(uint32_t index);

    bool IsAlive(Entity e) const {
        return e.index < _slots.size() && _slots[e.index].generation == e.generation && _slots[e.index].alive;
    }
    // The living entity in a slot (only meaningful while the slot is alive).
    Entity At(uint32_t index) const { return Entity{index, _slots[index].generation}; }

    uint32_t& ComponentCount(uint32_t index) { return _slots[index].components; }
    size_t AliveCount() const { return _alive; }
    // Number of slots ever used: every entity index is below this.
    size_t SlotCount() const { return _slots.size(); }

private:
    struct Slot {
        uint32_t generation = 1;  // starts at 1 so a zeroed handle never names a living entity
        uint32_t components = 0;
        bool alive = false;
    };
    std::vector<Slot> _slots;
    std::vector<uint32_t> _free;
    size_t _alive = 0;
};

}  // namespace Skyvane::Engine::Ecs
