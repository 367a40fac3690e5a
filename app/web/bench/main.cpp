// skyvane-race-frame: times headless race frames (the game's autopilot flying from the start-up scene on), the same
// source built natively and for WebAssembly (run by node), so the two compare in one run (scripts/build-web --bench).
// Usage: skyvane-race-frame ASSETS_DIR [FRAMES [REPETITIONS]]; prints one JSON line with microseconds per frame.
// SKYVANE_BENCH_LOG=1 keeps the game's log messages.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/GameSetup.hpp"
#include "game/core/GameData.hpp"
#include "game/services/Autopilot.hpp"

using namespace Skyvane;
using namespace Skyvane::Engine;

namespace {

// Plays the game from its start-up scene with the game's autopilot (the finger of a player who knows the levels),
// and counts the frames spent racing.
struct RaceDriver {
    HeadlessPlatform platform;
    std::unique_ptr<Autopilot> pilot;

    bool Start() {
        Runtime::Instance().SetPlatform(&platform);
        SceneManager::Instance().Clear();
        Services::Clear();
        pilot = std::make_unique<Autopilot>();
        platform.SetInputHook([this](long long frame) { pilot->Feed(frame); });
        SceneLoader::LoadSceneFile("scenes/Boot.json");
        for (int i = 0; i < 3000 && !Flying(); ++i) Step();
        return Flying();
    }
    void Step() { Runtime::Instance().Frame(1.0f / 60.0f); }
    bool Flying() const {
        auto data = Services::Get<GameData>();
        return data && data->State == GameState::Fly;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skyvane-race-frame ASSETS_DIR [FRAMES [REPETITIONS]]\n");
        return 2;
    }
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 600;
    const int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    if (!std::getenv("SKYVANE_BENCH_LOG")) Log::SetSink([](Log::Level, const std::string&) {});
    Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
    Assets::SetRoot(argv[1]);
    InstallGame();
    Time::SetRealtimeSource([] { return static_cast<float>(Time::time()); });

    RaceDriver driver;
    std::vector<double> perFrame;
    double loadMs = 0.0;
    int starts = 0;
    auto start = [&] {
        auto begin = std::chrono::steady_clock::now();
        if (!driver.Start()) {
            std::fprintf(stderr, "skyvane-race-frame: the race did not start within 3000 frames\n");
            std::exit(1);
        }
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        ++starts;
    };
    int outside = 0;  // frames between races (a crash, a landing, the next level's loading screen), not timed
    for (int r = 0; r < repetitions; ++r) {
        start();
        double spent = 0.0;
        for (int i = 0; i < frames; ++i) {
            for (int wait = 0; !driver.Flying(); ++wait, ++outside) {
                if (wait == 3000) {
                    std::fprintf(stderr, "skyvane-race-frame: no race again within 3000 frames\n");
                    return 1;
                }
                driver.Step();
            }
            auto begin = std::chrono::steady_clock::now();
            driver.Step();
            spent += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        }
        perFrame.push_back(spent / frames);
    }
    std::sort(perFrame.begin(), perFrame.end());
#ifdef __EMSCRIPTEN__
    const char* build = "wasm";
#else
    const char* build = "native";
#endif
    // start_ms: from the start-up scene to the race under way (loading screen, the level, taps, take-off).
    std::printf("{\"build\":\"%s\",\"frames\":%d,\"repetitions\":%d,\"median_us\":%.2f,\"min_us\":%.2f,"
                "\"start_ms\":%.1f,\"untimed_frames\":%d}\n",
                build, frames, repetitions, perFrame[perFrame.size() / 2], perFrame.front(), loadMs / starts, outside);
    Runtime::Instance().SetPlatform(nullptr);
    SceneManager::Instance().Clear();
    return 0;
}
