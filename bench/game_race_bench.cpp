// A whole headless race frame of the first level: every system, physics, cameras, UI events and layout,
// three birds in the air. Counts heap allocations per steady frame too.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/GameSetup.hpp"
#include "game/core/GameData.hpp"
#include "game/services/Autopilot.hpp"

namespace {
std::atomic<long long> allocations{0};
}
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Skyvane;
using namespace Skyvane::Engine;

// Loads the level and lets the autopilot play it like a player: dismiss the loading screen, tap, steer.
struct RaceDriver {
    HeadlessPlatform platform;
    std::shared_ptr<Autopilot> pilot;
    long long frame = 0;
    void Start() {
        Log::SetSink([](Log::Level, const std::string&) {});
        Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
        Assets::SetRoot(SKYVANE_SOURCE_DIR "/assets");
        InstallGame();
        Runtime::Instance().SetPlatform(&platform);
        Time::SetRealtimeSource([] { return static_cast<float>(Time::time()); });
        SceneManager::Instance().Clear();
        Services::Clear();
        SceneLoader::LoadSceneFile("scenes/Level01.json");
        frame = 0;
        pilot = std::make_shared<Autopilot>();
        platform.SetInputHook([p = pilot](long long f) { p->Feed(f); });
        // Until the flight is under way with its bots (they spawn one run after the take-off request).
        for (int i = 0; i < 2000 && !Flying(); ++i) Step();
        for (int i = 0; i < 120; ++i) Step();
    }
    void Step() {
        ++frame;
        Runtime::Instance().Frame(1.0f / 60.0f);
    }
    bool Flying() const {
        auto data = Services::Get<GameData>();
        return data && data->State == GameState::Fly;
    }
};

void BM_RaceFrame(benchmark::State& state) {
    RaceDriver driver;
    driver.Start();
    long long frames = 0, allocated = 0;
    if (!driver.Flying()) {
        state.SkipWithError("the race never reached Fly");
        return;
    }
    for (auto _ : state) {
        if (!driver.Flying()) {
            state.PauseTiming();
            driver.Start();
            state.ResumeTiming();
        }
        long long before = allocations.load();
        driver.Step();
        allocated += allocations.load() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocated) / static_cast<double>(frames));
    Runtime::Instance().SetPlatform(nullptr);
    SceneManager::Instance().Clear();
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
