// Filter: the cached set of entities holding every included component and none of the excluded ones.
// Get one from World::GetFilter and walk it: for (Entity e : filter.Walk()) { auto& p = world.Get<Position>(e); }
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/ecs/ComponentPool.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/ecs/EntityTable.hpp"

namespace Skyvane::Engine::Ecs {

class Filter;

// One walk over a filter. While any walk of the filter is under way its membership is frozen: additions and
// removals are queued and applied when the last walk ends (also when it ends by an exception).
// Entities destroyed during the walk are skipped, since their handles would read as dead.
class FilterWalk {
public:
    class Iterator {
    public:
        Entity operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        friend class FilterWalk;
        Iterator(const Filter* filter, size_t at);
        void SkipGone();
        const Filter* _filter;
        size_t _at;
    };

    explicit FilterWalk(Filter& filter);
    ~FilterWalk();
    FilterWalk(const FilterWalk&) = delete;
    FilterWalk& operator=(const FilterWalk&) = delete;

    Iterator begin() const;
    Iterator end() const;

private:
    Filter* _filter;
};

class Filter {
public:
    static constexpr uint32_t NotMember = UINT32_MAX;

    // Walks the members in the order they joined. See FilterWalk.
    FilterWalk Walk() { return FilterWalk(*this); }
    // Current members (during a walk: the members as the walk began).
    size_t Count() const { return _count; }
    bool Contains(Entity e) const {
        return e.index < _position.size() && _position[e.index] != NotMember && _members[_position[e.index]] == e;
    }
    // The earliest member, or NullEntity if there is none.
    Entity First() const;
    bool IsWalking() const { return _locks > 0; }

    // Built by World only.
    Filter(const EntityTable& table, std::vector<uint32_t> includeIds, std::vector<uint32_t> excludeIds,
           std::vector<PoolBase*> include, std::vector<PoolBase*> exclude, size_t capacity);
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    // World calls this after every add or remove of a component this filter names (and on destruction).
    void OnChanged(Entity e) {
        if (_locks > 0) _pending.push_back(e);
        else Apply(e);
    }
    const std::vector<uint32_t>& IncludeIds() const { return _includeIds; }
    const std::vector<uint32_t>& ExcludeIds() const { return _excludeIds; }

private:
    friend class FilterWalk;

    bool Matches(uint32_t entityIndex) const;
    void Apply(Entity e);
    void Drop(uint32_t position, uint32_t entityIndex);
    void Lock() { ++_locks; }
    void Unlock();
    void CompactIfSparse();

    const EntityTable* _table;
    std::vector<uint32_t> _includeIds, _excludeIds;  // sorted component ids, to find the filter again
    std::vector<PoolBase*> _include, _exclude;
    std::vector<Entity> _members;     // join order; NullEntity marks a left member until compaction
    std::vector<uint32_t> _position;  // entity index -> position in _members, NotMember when not a member
    std::vector<Entity> _pending;     // changes queued during a walk; cleared, never shrunk
    size_t _count = 0;
    size_t _holes = 0;
    int _locks = 0;
};

inline FilterWalk::FilterWalk(Filter& filter) : _filter(&filter) { _filter->Lock(); }
inline FilterWalk::~FilterWalk() { _filter->Unlock(); }
inline FilterWalk::Iterator FilterWalk::begin() const { return Iterator(_filter, 0); }
inline FilterWalk::Iterator FilterWalk::end() const { return Iterator(_filter, _filter->_members.size()); }

inline FilterWalk::Iterator::Iterator(const Filter* filter, size_t at) : _filter(filter), _at(at) { SkipGone(); }
inline Entity FilterWalk::Iterator::operator*() const { return _filter->_members[_at]; }
inline FilterWalk::Iterator& FilterWalk::Iterator::operator++() {
    ++_at;
    SkipGone();
    return *this;
}
inline void FilterWalk::Iterator::SkipGone() {
    const auto& members = _filter->_members;
    while (_at < members.size() && !_filter->_table->IsAlive(members[_at])) ++_at;
}

}  // namespace Skyvane::Engine::Ecs
