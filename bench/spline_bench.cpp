// Path speed: MoveSystem per bird and frame, and sampling a flight path into a bird's polyline.
// "allocs" reports heap allocations per iteration; MoveSystem's should read 0.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/flight/MoveSystem.hpp"
#include "game/flight/PathSampling.hpp"

namespace {
std::atomic<long long> allocations{0};
}

// The counting allocator pairs malloc with free by design; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {
using namespace Skyvane;
using Engine::Ecs::Entity;

class AllocationProbe {
public:
    AllocationProbe() : _start(allocations.load()) {}
    void Report(benchmark::State& state) const {
        state.counters["allocs"] = double(allocations.load() - _start) / double(state.iterations());
    }

private:
    long long _start;
};

// A winding flight path of about 1 km: eight end points zig-zagging along +z with rising and falling height.
Engine::BezierSpline& FlightPath() {
    auto& scenes = Engine::SceneManager::Instance();
    scenes.Clear();
    Engine::GameObject& object = scenes.Create("FlightPath");
    auto& spline = object.AddComponent<Engine::BezierSpline>();
    for (int i = 0; i < 8; ++i) {
        Engine::GameObject& p = scenes.Create("P", &object.transform());
        p.transform().SetLocalPosition({(i % 2 ? 30.0f : -30.0f), 5.0f + 3.0f * float(i % 3), 140.0f * float(i)});
        auto& handles = p.AddComponent<Engine::BezierPoint>();
        handles.handleIn = {0, 0, -45};
        handles.handleOut = {0, 0, 45};
    }
    return spline;
}

// One run of MoveSystem over n flying birds at 60 frames per second, climbing a little.
void BM_MoveSystemBirdFrame(benchmark::State& state) {
    const int birds = int(state.range(0));
    Engine::BezierSpline& spline = FlightPath();
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems(world);
    GameData data;
    data.State = GameState::Fly;
    Configuration configuration;
    systems.Add(std::make_unique<MoveSystem>()).Inject(&data).Inject(&configuration);
    systems.Init();
    Path sampled;
    PathSampling::Assign(sampled, spline, 500.0f);
    std::vector<Entity> flying;
    for (int i = 0; i < birds; ++i) {
        const Entity e = world.NewEntity();
        world.Get<Speed>(e) = Speed{10.0f + 0.01f * float(i), 2.0f, 5.0f, 5.0f};
        world.Get<Position>(e) = Position{sampled.Points[0], sampled.Points[0].y};
        world.Get<Path>(e) = sampled;
        PathSampling::PlaceAtStart(world.Get<CurrentRelativePosition>(e), world.Get<Path>(e));
        flying.push_back(e);
    }
    Engine::Time::BeginFrame(1.0f / 60.0f);
    systems.Run();  // warm up
    AllocationProbe probe;
    int frames = 0;
    for (auto _ : state) {
        systems.Run();
        // Back to the start well before anyone arrives (about 1 km at 10 units per second is 6000 frames).
        if (++frames == 3000) {
            frames = 0;
            for (Entity e : flying) {
                PathSampling::PlaceAtStart(world.Get<CurrentRelativePosition>(e), world.Get<Path>(e));
                world.Get<Position>(e).y = sampled.Points[0].y;
            }
        }
        benchmark::ClobberMemory();
    }
    probe.Report(state);
    state.SetItemsProcessed(state.iterations() * birds);
    Engine::SceneManager::Instance().Clear();
}
BENCHMARK(BM_MoveSystemBirdFrame)->Arg(1)->Arg(3)->Arg(100);

// What the spawner does per bird: Path.Length and Path.Points from the flight path.
void BM_SamplePath(benchmark::State& state) {
    Engine::BezierSpline& spline = FlightPath();
    const float accuracy = float(state.range(0));
    Path path;
    PathSampling::Assign(path, spline, accuracy);
    AllocationProbe probe;
    for (auto _ : state) {
        PathSampling::Assign(path, spline, accuracy);
        benchmark::DoNotOptimize(path.Points.data());
    }
    probe.Report(state);
    state.counters["points"] = double(path.Points.size());
    state.counters["length"] = path.Length;
    Engine::SceneManager::Instance().Clear();
}
BENCHMARK(BM_SamplePath)->Arg(500)->Arg(50);

// One point straight from the scene (walks the two end points' transforms).
void BM_PointAt(benchmark::State& state) {
    Engine::BezierSpline& spline = FlightPath();
    float t = 0.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(spline.PointAt(t));
        t += 0.001f;
        if (t > 1.0f) t = 0.0f;
    }
    Engine::SceneManager::Instance().Clear();
}
BENCHMARK(BM_PointAt);

}  // namespace

BENCHMARK_MAIN();
