// Booster placement as a race start pays it: three boosters on a level-like scene (a curving path of eight
// segments over a terrain mesh with a lake, obstacles on and beside the path, collectibles, scenery), and the
// worst case of one stretch, where every candidate's chords are blocked and all 30 are tried before the error.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/runtime/EngineModules.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/BoosterPlacementError.hpp"
#include "game/flight/BoosterRegistration.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/ui/BoosterView.hpp"

namespace Skyvane {
namespace {

using Engine::GameObject;
using Engine::SceneManager;

const Engine::TemplateRef BoosterTemplate{SKYVANE_SOURCE_DIR "/assets/templates/Booster.json"};

GameObject& Box(const std::string& name, glm::vec3 centre, glm::vec3 size, bool trigger = false) {
    GameObject& object = SceneManager::Instance().Create(name);
    object.transform().SetPosition(centre);
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return object;
}

// A path from z = 0 to z = 480 that swings sideways and up and down, every end point with smooth handles.
Engine::BezierSpline& CurvingPath() {
    auto& scenes = SceneManager::Instance();
    GameObject& object = scenes.Create("Path");
    auto& spline = object.AddComponent<Engine::BezierSpline>();
    for (int i = 0; i <= 8; ++i) {
        GameObject& point = scenes.Create("Point", &object.transform());
        point.transform().SetPosition({std::sin(i * 1.3f) * 15.0f, 6.0f + std::cos(i * 0.9f) * 3.0f, i * 60.0f});
        auto& handles = point.AddComponent<Engine::BezierPoint>();
        handles.handleIn = {0.0f, 0.0f, -20.0f};
        handles.handleOut = {0.0f, 0.0f, 20.0f};
    }
    return spline;
}

// A 32 x 128 quad terrain of gentle hills under the path, with no triangles over the lake at z 55..95.
void Terrain() {
    constexpr int nx = 32, nz = 128;
    std::vector<glm::vec3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x)
            vertices.push_back({x * 4.0f - 64.0f, std::sin(x * 0.3f) * std::cos(z * 0.2f) * 2.0f - 2.0f, z * 4.0f - 8.0f});
    for (int z = 0; z < nz; ++z) {
        const float zAt = z * 4.0f - 8.0f;
        if (zAt >= 55.0f && zAt < 95.0f) continue;
        for (int x = 0; x < nx; ++x) {
            const int i = z * (nx + 1) + x;
            triangles.insert(triangles.end(), {i, i + nx + 1, i + 1, i + 1, i + nx + 1, i + nx + 2});
        }
    }
    SceneManager::Instance().Create("Terrain").AddComponent<Engine::MeshCollider>().SetMesh(vertices, triangles);
}

struct LevelScene {
    SceneData* sceneData = nullptr;
    Engine::BezierSpline* path = nullptr;

    LevelScene() {
        SceneManager::Instance().Clear();
        Engine::InstallEngineModules();
        RegisterBoosterComponents();
        path = &CurvingPath();
        sceneData = &SceneManager::Instance().Create("Level").AddComponent<SceneData>();
        sceneData->BezierSpline = path;
    }
    ~LevelScene() { SceneManager::Instance().Clear(); }

    // The scenery of a level: obstacles across the path at the start of the second and third stretches,
    // pillars and collectibles beside it, and boxes further out.
    void Dress() {
        Terrain();
        for (float t : {0.40f, 0.41f, 0.665f}) Box("Death", path->PointAt(t), {3.0f, 3.0f, 1.0f}).SetTag("Death");
        for (int i = 0; i < 40; ++i) {
            const glm::vec3 p = path->PointAt(0.02f + i * 0.024f);
            Box("Death", p + glm::vec3(i % 2 ? 6.0f : -6.0f, 0.0f, 0.0f), {1.5f, 8.0f, 1.5f}).SetTag("Death");
            Box("Collect", p + glm::vec3(0.0f, 2.5f, 0.0f), glm::vec3(0.8f), true).SetTag("Collect");
        }
        for (int i = 0; i < 200; ++i)
            Box("Scenery", {(i % 10) * 12.0f - 60.0f + (i % 10 < 5 ? -30.0f : 30.0f), 2.0f, (i / 10) * 24.0f}, {3, 6, 3});
    }

    void RemoveBoosters(const std::vector<ItemHelper::BoosterPlace>& boosters) {
        for (const auto& placed : boosters)
            if (BoosterView* view = placed.first.get()) Engine::DestroyImmediate(&view->gameObject());
        SceneManager::Instance().EndOfFrame();
    }
};

void BM_PlaceThreeBoostersOnALevel(benchmark::State& state) {
    LevelScene level;
    level.Dress();
    std::vector<ItemHelper::BoosterPlace> boosters;
    for (auto _ : state) {
        boosters = ItemHelper::GenerateBoosters(BoosterTemplate, 3, 0.1f, 0.05f, *level.sceneData);
        benchmark::DoNotOptimize(boosters.data());
        state.PauseTiming();
        if (boosters.size() != 3) state.SkipWithError("expected three boosters");
        for (size_t i = 0; i < boosters.size(); ++i) state.counters["t" + std::to_string(i)] = boosters[i].second;
        level.RemoveBoosters(boosters);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceThreeBoostersOnALevel)->Unit(benchmark::kMicrosecond);

// Ground everywhere and a rail along the whole path: every candidate passes its three ground rays and fails
// its first chord, so the first stretch costs 30 candidates x (3 path points + 3 downward rays + 1 chord ray)
// and then the placement fails.
void BM_AStretchWithEveryCandidateBlocked(benchmark::State& state) {
    LevelScene level;
    Box("Ground", {0.0f, -5.0f, 240.0f}, {200.0f, 2.0f, 600.0f});
    for (int i = 0; i < 480; ++i) Box("Rail", level.path->PointAt(i / 480.0f), glm::vec3(1.2f));
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ItemHelper::GenerateBoosters(BoosterTemplate, 3, 0.1f, 0.05f, *level.sceneData));
            state.SkipWithError("placement unexpectedly succeeded");
        } catch (const BoosterPlacementError& error) {
            benchmark::DoNotOptimize(error.startTime);
        }
    }
}
BENCHMARK(BM_AStretchWithEveryCandidateBlocked)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Skyvane

BENCHMARK_MAIN();
