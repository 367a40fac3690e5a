// The real game drawn in a real window: the first level in a 720x1280 SDL window, the autopilot flying it with
// its finger, every system running, vsync off. One case per shadow setting over the same frames (game time
// steps 1/60 s, so both see the same flight), and one with the render scale following the frame time.
// Needs a display: `LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 800x1400x24" build/release/bench/bench_game_render`.
// SKYVANE_BENCH_FRAMES sets how many flight frames are timed (600); SKYVANE_BENCH_TARGET_FPS the frame rate
// the dynamic scale holds (60); SKYVANE_SCREENSHOT_DIR=folder writes the last frame of each case there as <case>.png.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/CpuClock.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/GameSetup.hpp"
#include "game/core/GameData.hpp"
#include "game/services/Autopilot.hpp"

namespace {

using namespace Skyvane;
using namespace Skyvane::Engine;
using namespace Skyvane::Bench;

// Where the next drawn frame is saved (empty: nowhere), by a render hook that runs after the game's.
std::string& screenshotPath() {
    static std::string path;
    return path;
}

// The autopilot of the case being run: one runtime hook, installed once, feeds whichever pilot is current.
std::shared_ptr<Autopilot>& currentPilot() {
    static std::shared_ptr<Autopilot> pilot;
    return pilot;
}

bool Flying() {
    auto data = Services::Get<GameData>();
    return data && data->State == GameState::Fly;
}

struct Case {
    std::string name;
    bool shadows = true;
    bool dynamicResolution = false;
    float renderScale = 1.0f;
};

void BM_GameRender(benchmark::State& state, Case setup) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display: run under xvfb-run -a -s \"-screen 0 800x1400x24\"");
        return;
    }
    int errors = 0;
    std::string firstError;
    Log::SetSink([&](Log::Level level, const std::string& message) {
        if (level != Log::Level::Error) return;
        if (errors++ == 0) firstError = message;
    });
    Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
    Assets::SetRoot(SKYVANE_SOURCE_DIR "/assets");
    InstallGame();
    static bool hooked = false;
    if (!hooked) {
        // As in the game's window: the finger joins the frame's input before anything reads it.
        Runtime::Instance().AddHook(Runtime::Phase::Physics, "autopilot", [](float) {
            if (currentPilot()) currentPilot()->Feed(Time::frameCount());
        });
        Runtime::Instance().AddHook(Runtime::Phase::Render, "benchmark screenshot", [](float) {
            auto* window = dynamic_cast<SdlPlatform*>(Runtime::Instance().platform());
            if (screenshotPath().empty() || !window) return;
            window->SaveScreenshot(screenshotPath());
            screenshotPath().clear();
        });
        hooked = true;
    }

    SdlPlatformOptions options;
    options.title = "Skyvane game render benchmark";
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    options.renderer.shadows = setup.shadows;
    options.renderer.renderScale = setup.renderScale;
    options.renderer.dynamicResolution = setup.dynamicResolution;
    if (const char* fps = std::getenv("SKYVANE_BENCH_TARGET_FPS")) options.renderer.targetFrameRate = static_cast<float>(std::atof(fps));
    std::unique_ptr<SdlPlatform> platform;
    try {
        platform = std::make_unique<SdlPlatform>(options);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    Runtime& runtime = Runtime::Instance();
    runtime.SetPlatform(platform.get());
    SceneManager::Instance().Clear();
    Services::Clear();
    currentPilot() = std::make_shared<Autopilot>();
    constexpr float dt = 1.0f / 60.0f;
    auto finish = [&] {
        currentPilot().reset();
        runtime.SetPlatform(nullptr);
        SceneManager::Instance().Clear();
        Services::Clear();
        Log::SetSink(nullptr);
    };
    SceneLoader::LoadSceneFile("scenes/Level01.json");
    // The loading screen, the menu and the take-off, until the flight is under way with its bots.
    for (int i = 0; i < 3000 && !Flying(); ++i) runtime.Frame(dt);
    for (int i = 0; i < 120; ++i) runtime.Frame(dt);
    if (!Flying()) {
        finish();
        state.SkipWithError("the autopilot never got the bird flying");
        return;
    }

    const Gl::GlRenderer& renderer = platform->glRenderer();
    long long draws = 0, shadowDraws = 0, triangles = 0, frames = 0, staticRedraws = 0, merged = 0;
    std::vector<double> frameSeconds;
    frameSeconds.reserve(static_cast<size_t>(state.max_iterations));
    const double cpuStart = ProcessCpuSeconds();
    double last = WallSeconds();
    for (auto _ : state) {
        runtime.Frame(dt);
        const double now = WallSeconds();
        frameSeconds.push_back(now - last);
        last = now;
        const RenderStats& s = renderer.stats();
        draws += s.drawCalls;
        shadowDraws += s.shadowDrawCalls;
        triangles += s.triangles;
        staticRedraws += s.staticShadowRedrawn;
        merged += s.mergedItems;
        ++frames;
    }
    const double cpuMs = (ProcessCpuSeconds() - cpuStart) * 1000.0 / static_cast<double>(std::max(frames, 1LL));
    const double n = static_cast<double>(std::max(frames, 1LL));
    std::vector<double> sorted = frameSeconds;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];

    state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Load on a shared machine stretches wall time; the CPU spent per frame by all threads does not.
    state.counters["cpu_ms_per_frame"] = cpuMs;
    state.counters["median_fps"] = median > 0.0 ? 1.0 / median : 0.0;
    state.counters["draws"] = static_cast<double>(draws) / n;
    state.counters["shadow_draws"] = static_cast<double>(shadowDraws) / n;
    state.counters["static_shadow_redraws"] = static_cast<double>(staticRedraws);
    state.counters["triangles"] = static_cast<double>(triangles) / n;
    state.counters["merged_items"] = static_cast<double>(merged) / n;
    state.counters["render_scale"] = renderer.renderScale();
    if (setup.dynamicResolution) {
        // Frame time against the target once the scale has had two seconds to settle.
        double settled = 0.0, spent = 0.0;
        int counted = 0;
        for (double seconds : frameSeconds) {
            spent += seconds;
            if (spent < 2.0) continue;
            settled += seconds;
            ++counted;
        }
        const double target = 1.0 / renderer.targetFrameRate();
        state.counters["settled_ms_per_frame"] = counted ? settled / counted * 1000.0 : 0.0;
        state.counters["settled_vs_target"] = counted ? settled / counted / target : 0.0;
    }
    if (const char* dir = std::getenv("SKYVANE_SCREENSHOT_DIR")) {
        // One more frame, read after it is drawn and before it is shown.
        screenshotPath() = std::string(dir) + "/" + setup.name + ".png";
        runtime.Frame(dt);
    }
    if (!Flying()) state.counters["left_flight"] = 1;
    finish();
    if (errors > 0) state.SkipWithError(("logged " + std::to_string(errors) + " error(s), the first: " + firstError).c_str());
}

int FramesToTime() {
    const char* text = std::getenv("SKYVANE_BENCH_FRAMES");
    const int frames = text ? std::atoi(text) : 600;
    return std::max(frames, 1);
}

const bool registered = [] {
    const int frames = FramesToTime();
    benchmark::RegisterBenchmark("BM_GameRender/level01_shadows_on", BM_GameRender, Case{"level01_shadows_on", true, false})->Iterations(frames)->UseRealTime();
    benchmark::RegisterBenchmark("BM_GameRender/level01_shadows_off", BM_GameRender, Case{"level01_shadows_off", false, false})->Iterations(frames)->UseRealTime();
    benchmark::RegisterBenchmark("BM_GameRender/level01_shadows_on_scale_0.5", BM_GameRender, Case{"level01_shadows_on_scale_0.5", true, false, 0.5f})
        ->Iterations(frames)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_GameRender/level01_shadows_on_dynamic_resolution", BM_GameRender, Case{"level01_shadows_on_dynamic_resolution", true, true})
        ->Iterations(frames)
        ->UseRealTime();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
