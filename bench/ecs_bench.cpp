// Entity-component world speed: filter walks, get-or-add, and one run of an empty game-sized schedule.
// Each benchmark also reports "allocs", heap allocations per iteration once warmed up; it should read 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/ecs/Systems.hpp"
#include "engine/ecs/World.hpp"

namespace {
std::atomic<long long> allocations{0};
}

// The counting allocator below pairs malloc with free by design; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
using namespace Skyvane::Engine::Ecs;

struct Position { float x, y, z; };
struct Speed { float forward, vertical; };
struct Dead {};
struct FinishedEvent {};
struct CollectEvent { int id; };
struct Crashed {};
struct DeadEvent {};

// Counts allocations made between construction and Report.
class AllocationProbe {
public:
    AllocationProbe() : _start(allocations.load()) {}
    void Report(benchmark::State& state) const {
        const double perIteration = double(allocations.load() - _start) / double(state.iterations());
        state.counters["allocs"] = perIteration;
    }

private:
    long long _start;
};

void Populate(World& world, int count) {
    for (int i = 0; i < count; ++i) {
        const Entity e = world.NewEntity();
        world.Get<Position>(e) = {float(i), 1, 0};
        world.Get<Speed>(e) = {2, 0.5f};
        if (i % 10 == 0) world.Get<Dead>(e);
    }
}

// The shape of a per-frame system: walk the living birds, read two components, write one.
void BM_FilterWalk(benchmark::State& state) {
    World world;
    Populate(world, int(state.range(0)));
    Filter& birds = world.GetFilter<World::Include<Position, Speed>, World::Exclude<Dead>>();
    for (Entity e : birds.Walk()) world.Get<Position>(e);  // warm up
    AllocationProbe probe;
    for (auto _ : state) {
        for (Entity e : birds.Walk()) {
            Position& p = world.Get<Position>(e);
            const Speed& s = world.Get<Speed>(e);
            p.x += s.forward;
            p.y += s.vertical;
        }
        benchmark::ClobberMemory();
    }
    probe.Report(state);
    state.SetItemsProcessed(state.iterations() * int64_t(birds.Count()));
}
BENCHMARK(BM_FilterWalk)->Arg(1000)->Arg(100000);

// Get-or-add on present values (the common case) for many entities.
void BM_GetPresent(benchmark::State& state) {
    World world;
    Populate(world, 1000);
    const Entity e = world.GetFilter<World::Include<Position>>().First();
    AllocationProbe probe;
    for (auto _ : state) {
        Position& p = world.Get<Position>(e);
        benchmark::DoNotOptimize(p);
    }
    probe.Report(state);
}
BENCHMARK(BM_GetPresent);

// Get-or-add that really adds, then the removal that takes it away again (a request entity's life).
void BM_RequestEntityLife(benchmark::State& state) {
    World world;
    Populate(world, 1000);
    Filter& requests = world.GetFilter<World::Include<CollectEvent>>();
    {  // warm up
        const Entity e = world.NewEntity();
        world.Get<CollectEvent>(e);
        world.Del<CollectEvent>(e);
    }
    AllocationProbe probe;
    for (auto _ : state) {
        const Entity e = world.NewEntity();
        world.Get<CollectEvent>(e).id = 7;
        for (Entity r : requests.Walk()) world.Del<CollectEvent>(r);
        benchmark::DoNotOptimize(world.IsAlive(e));
    }
    probe.Report(state);
}
BENCHMARK(BM_RequestEntityLife);

class EmptySystem : public System {
public:
    void Run() override { benchmark::ClobberMemory(); }
    const char* Name() const override { return "EmptySystem"; }
};

// The game's schedule without any work: 27 systems and the four one-frame removals.
void BM_EmptyScheduleRun(benchmark::State& state) {
    World world;
    Populate(world, 100);
    Systems systems(world);
    for (int i = 0; i < 27; ++i) systems.Add(std::make_unique<EmptySystem>());
    systems.OneFrame<FinishedEvent>().OneFrame<CollectEvent>().OneFrame<Crashed>().OneFrame<DeadEvent>();
    systems.Init();
    systems.Run();
    AllocationProbe probe;
    for (auto _ : state) systems.Run();
    probe.Report(state);
}
BENCHMARK(BM_EmptyScheduleRun);

}  // namespace

BENCHMARK_MAIN();
