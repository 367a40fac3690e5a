/*
 * Reuses the most recently freed slot first and grows the table only when none is free.
 */
#include "engine/ecs/EntityTable.hpp"

namespace Skyvane::Engine::Ecs {

EntityTable::EntityTable(size_t capacity) {
    _slots.reserve(capacity);
    _free.reserve(capacity);
}

Entity EntityTable::Create() {
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.alive = true;
    slot.components = 0;
    ++_alive;
    return Entity{index, slot.generation};
}

void EntityTable::Kill(uint32_t index) {
    Slot& slot = _slots[index];
    // A second Kill must not queue the slot twice, or two entities would share it.
    if (!slot.alive) return;
    slot.alive = false;
    slot.components = 0;
    // Wrap-around skips 0: after UINT32_MAX comes 1, so a zeroed handle still reads as dead.
    if (++slot.generation == 0) slot.generation = 1;
    _free.push_back(index);
    --_alive;
}

}  // namespace Skyvane::Engine::Ecs
