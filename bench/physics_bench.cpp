// Physics costs the race pays: one frame with three flying birds among a level's worth of scenery,
// and the downward ground test the booster placement repeats.
#include "engine/physics/PhysicsWorld.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace Skyvane::Engine {
namespace {

// A 64 x 64 quad terrain with gentle hills, as one static mesh.
BodyDesc Terrain() {
    constexpr int n = 64;
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x)
            vertices.push_back({x * 4.0f - 128.0f, std::sin(x * 0.3f) * std::cos(z * 0.2f) * 3.0f, z * 4.0f - 128.0f});
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            const std::uint32_t i = std::uint32_t(z * (n + 1) + x);
            indices.insert(indices.end(), {i, i + n + 1, i + 1, i + 1, i + n + 1, i + n + 2});
        }
    BodyDesc d;
    d.shape = ShapeDesc::Mesh(std::move(vertices), std::move(indices));
    return d;
}

// Terrain, `scenery` static boxes (half of them triggers) and three kinematic birds.
struct Level {
    PhysicsWorld world;
    std::vector<BodyId> birds;
    explicit Level(int scenery) {
        world.Add(Terrain());
        for (int i = 0; i < scenery; ++i) {
            BodyDesc d;
            d.shape = ShapeDesc::Box({1, 2, 1});
            d.position = {float(i % 20) * 12.0f - 120.0f, 6.0f, float(i / 20) * 12.0f - 120.0f};
            d.trigger = i % 2 == 0;
            world.Add(d);
        }
        for (int i = 0; i < 3; ++i) {
            BodyDesc d;
            d.shape = ShapeDesc::Sphere(0.5f);
            d.motion = MotionKind::Kinematic;
            birds.push_back(world.Add(d));
        }
    }
};

void BM_FrameWithFlyingBirds(benchmark::State& state) {
    Level level(int(state.range(0)));
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        for (std::size_t i = 0; i < level.birds.size(); ++i) {
            const float x = std::fmod(t * 20.0f + float(i) * 30.0f, 240.0f) - 120.0f;
            level.world.SetPose(level.birds[i], {x, 6.0f, float(i) * 12.0f - 120.0f}, glm::quat(1, 0, 0, 0));
        }
        level.world.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(level.world.ContactEvents());
    }
}
BENCHMARK(BM_FrameWithFlyingBirds)->Arg(100)->Arg(400);

void BM_GroundRayFromAbove(benchmark::State& state) {
    Level level(400);
    float x = -120.0f;
    for (auto _ : state) {
        x = x > 120.0f ? -120.0f : x + 0.37f;
        benchmark::DoNotOptimize(level.world.Raycast({x, 50.0f, 3.0f}, {0, -1, 0}));
    }
}
BENCHMARK(BM_GroundRayFromAbove);

}  // namespace
}  // namespace Skyvane::Engine

BENCHMARK_MAIN();
