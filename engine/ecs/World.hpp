// World: entities with plain-struct components in sparse-set pools, and cached include/exclude filters.
// auto e = world.NewEntity(); world.Get<Position>(e).value = p; auto& f = world.GetFilter<World::Include<Position>>();
#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/ecs/ComponentId.hpp"
#include "engine/ecs/ComponentPool.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/ecs/EntityTable.hpp"
#include "engine/ecs/Filter.hpp"

namespace Skyvane::Engine::Ecs {

// Room reserved up front so a running game does not allocate.
struct WorldCapacities {
    size_t entities = 512;    // entity slots
    size_t components = 256;  // values per component type
    size_t filterMembers = 256;
};

class World {
public:
    template<class... Inc> struct Include {};
    template<class... Exc> struct Exclude {};

    World() : World(WorldCapacities{}) {}
    explicit World(const WorldCapacities& capacities);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Entity NewEntity() { return _entities.Create(); }
    // Removes every component and the entity itself; harmless on a dead handle.
    void DelEntity(Entity e);
    bool IsAlive(Entity e) const { return _entities.IsAlive(e); }
    // Living entities, including new ones that have no component yet.
    size_t EntityCount() const { return _entities.AliveCount(); }

    // Get-or-add: the entity's T, adding a value-initialised T{} first if it has none. Present values are kept.
    // The reference stays valid until this component is removed. Throws std::logic_error on a dead handle.
    template<class T> T& Get(Entity e);
    template<class T> bool Has(Entity e) const;
    // The entity's T, or nullptr if it has none (or is dead).
    template<class T> T* TryGet(Entity e);
    // Removes the entity's T if present. An entity left with no component ceases to exist.
    template<class T> void Del(Entity e);
    // Removes every T in the world (the one-frame removal step); entities left bare cease to exist.
    template<class T> void DelAll();
    // How many entities hold a T.
    template<class T> size_t CountOf() const;

    // The cached filter of entities with every Inc and no Exc: world.GetFilter<Include<A, B>, Exclude<C>>().
    // The same component sets always give the same Filter object.
    template<class IncList, class ExcList = Exclude<>> Filter& GetFilter();

private:
    template<class T> [[gnu::noinline]] T& Add(Entity e);
    template<class T> ComponentPool<T>& Pool();
    template<class T> ComponentPool<T>* FindPool() const;
    PoolBase* FindPool(uint32_t id) const { return id < _pools.size() ? _pools[id].get() : nullptr; }
    void Removed(PoolBase& pool, Entity e);
    Filter& FindOrMakeFilter(uint32_t key, std::vector<uint32_t> include, std::vector<uint32_t> exclude,
                             std::vector<PoolBase*> includePools, std::vector<PoolBase*> excludePools);
    template<class... Ts> static std::vector<uint32_t> Ids() { return {ComponentId<Ts>()...}; }
    template<class... Ts> std::vector<PoolBase*> Pools() { return {static_cast<PoolBase*>(&Pool<Ts>())...}; }
    [[noreturn]] static void ThrowDead(const char* typeName, Entity e);

    template<class IncList, class ExcList> struct FilterMaker;

    WorldCapacities _capacities;
    EntityTable _entities;
    std::vector<std::unique_ptr<PoolBase>> _pools;  // by component id; null for types this world never saw
    std::vector<std::unique_ptr<Filter>> _filters;
    std::vector<Filter*> _filterByKey;              // by FilterKey, a shortcut past the search by sets
};

template<class T>
ComponentPool<T>& World::Pool() {
    const uint32_t id = ComponentId<T>();
    if (id >= _pools.size()) _pools.resize(id + 1);
    if (!_pools[id]) _pools[id] = std::make_unique<ComponentPool<T>>(_capacities.components);
    return static_cast<ComponentPool<T>&>(*_pools[id]);
}

template<class T>
inline ComponentPool<T>* World::FindPool() const {
    return static_cast<ComponentPool<T>*>(FindPool(ComponentId<T>()));
}

template<class T>
inline T& World::Get(Entity e) {
    static_assert(std::is_default_constructible_v<T>, "components are plain structs");
    // The present value is the hot path and stays small enough to inline; adding lives out of line.
    if (ComponentPool<T>* pool = FindPool<T>(); pool && _entities.IsAlive(e))
        if (T* present = pool->Find(e.index)) return *present;
    return Add<T>(e);
}

template<class T>
T& World::Add(Entity e) {
    if (!_entities.IsAlive(e)) ThrowDead(typeid(T).name(), e);
    ComponentPool<T>& pool = Pool<T>();
    T& added = pool.Add(e.index);
    ++_entities.ComponentCount(e.index);
    for (Filter* filter : pool.Filters()) filter->OnChanged(e);
    return added;
}

template<class T>
inline bool World::Has(Entity e) const {
    const ComponentPool<T>* pool = FindPool<T>();
    return pool && _entities.IsAlive(e) && pool->Contains(e.index);
}

template<class T>
inline T* World::TryGet(Entity e) {
    ComponentPool<T>* pool = FindPool<T>();
    return pool && _entities.IsAlive(e) ? pool->Find(e.index) : nullptr;
}

template<class T>
void World::Del(Entity e) {
    ComponentPool<T>* pool = FindPool<T>();
    if (!pool || !_entities.IsAlive(e) || !pool->Remove(e.index)) return;
    Removed(*pool, e);
}

template<class T>
void World::DelAll() {
    ComponentPool<T>* pool = FindPool<T>();
    if (!pool) return;
    while (pool->Size() > 0) {
        const Entity e = _entities.At(pool->Holders().back());
        pool->Remove(e.index);
        Removed(*pool, e);
    }
}

template<class T>
size_t World::CountOf() const {
    const ComponentPool<T>* pool = FindPool<T>();
    return pool ? pool->Size() : 0;
}

template<class... Inc, class... Exc>
struct World::FilterMaker<World::Include<Inc...>, World::Exclude<Exc...>> {
    static_assert(sizeof...(Inc) > 0, "a filter needs at least one included component");
    static Filter& Make(World& world, uint32_t key) {
        return world.FindOrMakeFilter(key, Ids<Inc...>(), Ids<Exc...>(), world.Pools<Inc...>(), world.Pools<Exc...>());
    }
};

template<class IncList, class ExcList>
Filter& World::GetFilter() {
    const uint32_t key = FilterKey<IncList, ExcList>();
    if (key < _filterByKey.size() && _filterByKey[key]) return *_filterByKey[key];
    return FilterMaker<IncList, ExcList>::Make(*this, key);
}

// So systems outside World can write GetFilter<Include<A, B>, Exclude<C>>() too.
template<class... Inc> using Include = World::Include<Inc...>;
template<class... Exc> using Exclude = World::Exclude<Exc...>;

}  // namespace Skyvane::Engine::Ecs
