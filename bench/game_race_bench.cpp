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

// Loads the level, taps to fly and holds the finger high, so the birds race without dying early.
struct RaceDriver {
    HeadlessPlatform platform;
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
        platform.SetInputHook([this](long long) {
            // Dismiss the loading screen, then tap to start, then keep a finger held a little above its anchor.
            if (frame == 5 || frame == 30) Input::FeedTouch(0, TouchPhase::Began, {540, 900});
            if (frame == 7 || frame == 32) Input::FeedTouch(0, TouchPhase::Ended, {540, 900});
            if (frame == 60) Input::FeedTouch(0, TouchPhase::Began, {540, 900});
            if (frame > 60) Input::FeedTouch(0, TouchPhase::Moved, {540, 930});
        });
        for (int i = 0; i < 200; ++i) Step();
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
