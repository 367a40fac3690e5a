#include "engine/ecs/World.hpp"

namespace Skyvane::Engine::Ecs {

World::World(const WorldCapacities& capacities) : _capacities(capacities), _entities(capacities.entities) {
    _pools.reserve(64);
}

// Filters go first: pools would otherwise hold pointers to them while being torn down.
World::~World() {
    _filterByKey.clear();
    for (auto& pool : _pools)
        if (pool) pool->Filters().clear();
    _filters.clear();
}

void World::DelEntity(Entity e) {
    if (!_entities.IsAlive(e)) return;
    // Dead first, so no filter sees the entity half taken apart.
    _entities.Kill(e.index);
    for (auto& pool : _pools) {
        if (!pool || !pool->Remove(e.index)) continue;
        for (Filter* filter : pool->Filters()) filter->OnChanged(e);
    }
}

// After a component of e left pool: the entity goes when it has nothing left, then the filters hear of it.
void World::Removed(PoolBase& pool, Entity e) {
    if (--_entities.ComponentCount(e.index) == 0) _entities.Kill(e.index);
    for (Filter* filter : pool.Filters()) filter->OnChanged(e);
}

Filter& World::FindOrMakeFilter(uint32_t key, std::vector<uint32_t> include, std::vector<uint32_t> exclude,
                                std::vector<PoolBase*> includePools, std::vector<PoolBase*> excludePools) {
    std::vector<uint32_t> sortedInclude = include, sortedExclude = exclude;
    std::sort(sortedInclude.begin(), sortedInclude.end());
    sortedInclude.erase(std::unique(sortedInclude.begin(), sortedInclude.end()), sortedInclude.end());
    std::sort(sortedExclude.begin(), sortedExclude.end());
    sortedExclude.erase(std::unique(sortedExclude.begin(), sortedExclude.end()), sortedExclude.end());

    Filter* found = nullptr;
    for (auto& filter : _filters)
        if (filter->IncludeIds() == sortedInclude && filter->ExcludeIds() == sortedExclude) found = filter.get();

    if (!found) {
        // Start from the smallest included pool; its holders are the only candidates.
        PoolBase* smallest = includePools.front();
        for (PoolBase* pool : includePools)
            if (pool->Size() < smallest->Size()) smallest = pool;
        auto filter = std::make_unique<Filter>(_entities, sortedInclude, sortedExclude, includePools, excludePools,
                                               _capacities.filterMembers);
        found = filter.get();
        _filters.push_back(std::move(filter));
        // Pool order is unordered; join in entity-index order so a new filter's walk order is predictable.
        std::vector<uint32_t> candidates = smallest->Holders();
        std::sort(candidates.begin(), candidates.end());
        for (uint32_t index : candidates) found->OnChanged(_entities.At(index));
        for (PoolBase* pool : includePools)
            if (std::find(pool->Filters().begin(), pool->Filters().end(), found) == pool->Filters().end())
                pool->Filters().push_back(found);
        for (PoolBase* pool : excludePools)
            if (std::find(pool->Filters().begin(), pool->Filters().end(), found) == pool->Filters().end())
                pool->Filters().push_back(found);
    }
    if (key >= _filterByKey.size()) _filterByKey.resize(key + 1, nullptr);
    _filterByKey[key] = found;
    return *found;
}

[[noreturn]] void World::ThrowDead(const char* typeName, Entity e) {
    throw std::logic_error("Get<" + std::string(typeName) + "> on a dead entity (index " + std::to_string(e.index) +
                           ", generation " + std::to_string(e.generation) + ")");
}

}  // namespace Skyvane::Engine::Ecs
