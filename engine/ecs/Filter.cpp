#include "engine/ecs/Filter.hpp"

#include <algorithm>

namespace Skyvane::Engine::Ecs {

Filter::Filter(const EntityTable& table, std::vector<uint32_t> includeIds, std::vector<uint32_t> excludeIds,
               std::vector<PoolBase*> include, std::vector<PoolBase*> exclude, size_t capacity)
    : _table(&table),
      _includeIds(std::move(includeIds)),
      _excludeIds(std::move(excludeIds)),
      _include(std::move(include)),
      _exclude(std::move(exclude)) {
    _members.reserve(capacity);
    _position.reserve(capacity);
    _pending.reserve(capacity);
}

Entity Filter::First() const {
    for (const Entity& e : _members)
        if (_table->IsAlive(e)) return e;
    return NullEntity;
}

bool Filter::Matches(uint32_t entityIndex) const {
    for (const PoolBase* pool : _include)
        if (!pool->Contains(entityIndex)) return false;
    for (const PoolBase* pool : _exclude)
        if (pool->Contains(entityIndex)) return false;
    return true;
}

// Brings one entity's membership in line with the world as it is now, so queued changes can be replayed
// in any combination (added then removed, destroyed then its slot reused) and still end right.
void Filter::Apply(Entity e) {
    if (e.index >= _position.size()) _position.resize(std::max<size_t>(e.index + 1, _table->SlotCount()), NotMember);
    const bool wanted = _table->IsAlive(e) && Matches(e.index);
    const uint32_t at = _position[e.index];
    if (at != NotMember) {
        if (_members[at] == e) {
            if (!wanted) Drop(at, e.index);
            return;
        }
        Drop(at, e.index);  // an earlier entity of the same slot: it has died
    }
    if (wanted) {
        _position[e.index] = static_cast<uint32_t>(_members.size());
        _members.push_back(e);
        ++_count;
    }
}

void Filter::Drop(uint32_t position, uint32_t entityIndex) {
    _members[position] = NullEntity;
    _position[entityIndex] = NotMember;
    --_count;
    ++_holes;
    CompactIfSparse();
}

void Filter::Unlock() {
    if (--_locks > 0) return;
    // Apply may not queue again (nothing is walking now), so the loop sees a fixed list.
    for (size_t i = 0; i < _pending.size(); ++i) Apply(_pending[i]);
    _pending.clear();
    CompactIfSparse();
}

// Left members stay as holes so walks keep their order; squeeze them out once they are the majority.
void Filter::CompactIfSparse() {
    if (_locks > 0 || _holes < 16 || _holes * 2 < _members.size()) return;
    size_t out = 0;
    for (size_t i = 0; i < _members.size(); ++i) {
        const Entity e = _members[i];
        if (e == NullEntity) continue;
        _members[out] = e;
        _position[e.index] = static_cast<uint32_t>(out);
        ++out;
    }
    _members.resize(out);
    _holes = 0;
}

}  // namespace Skyvane::Engine::Ecs
