// skyvane: the game. Opens a window, or with --headless runs the same game frame by frame without one.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "RunnerOptions.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/FilePreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/GameSetup.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/services/Autopilot.hpp"

#if SKYVANE_WITH_SDL
#include <chrono>

#include "engine/platform/sdl/SdlAudio.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#endif

namespace fs = std::filesystem;
using namespace Skyvane;
using namespace Skyvane::Engine;

namespace {

std::unique_ptr<std::ofstream> traceFile;

bool OpenTrace(const std::string& target) {
    if (target.empty()) return true;
    std::ostream* out = &std::cout;
    if (target != "-") {
        traceFile = std::make_unique<std::ofstream>(target);
        if (!*traceFile) return false;
        out = traceFile.get();
    }
    Log::SetTraceSink([out](const nlohmann::ordered_json& line) { *out << line.dump() << '\n' << std::flush; });
    return true;
}

// Installs the scene loader wrapper that remembers a failed load, so a headless run can end with its message.
std::string& failedLoad() {
    static std::string message;
    return message;
}

void InstallFailingLoadWatch() {
    SceneManager::Instance().SetSceneLoader([](const std::string& name) {
        try {
            SceneLoader::LoadSceneFile("scenes/" + name + ".json");
        } catch (const std::exception& e) {
            failedLoad() = e.what();
            throw;
        }
    });
}

// Builds the first scene; a bad scene file is one line on standard error.
bool LoadStartScene(const std::string& startScene) {
    try {
        SceneLoader::LoadSceneFile("scenes/" + startScene + ".json");
    } catch (const std::exception& e) {
        std::cerr << "skyvane: " << e.what() << '\n';
        return false;
    }
    Log::Trace("scene", {{"name", startScene}});
    return true;
}

// Content the game cannot run ends the program with its message instead of a game that never goes on.
bool EndedByFatalError() {
    const auto& message = FatalError::Raised();
    if (!message) return false;
    Analytics::Send();
    std::cerr << "skyvane: cannot go on: " << *message << '\n';
    return true;
}

int RunHeadless(const RunnerOptions& options, const std::string& startScene) {
    HeadlessPlatform platform;
    if (!options.inputScript.empty()) {
        try {
            platform.SetScript(InputScript::Load(options.inputScript));
        } catch (const std::exception& e) {
            std::cerr << "skyvane: " << e.what() << '\n';
            return 2;
        }
    }
    // The pilot's finger comes after the script's, once per frame before the frame runs.
    std::shared_ptr<Autopilot> pilot;
    if (options.autopilot) {
        pilot = std::make_shared<Autopilot>();
        platform.SetInputHook([pilot](long long frame) { pilot->Feed(frame); });
    }
    Runtime& runtime = Runtime::Instance();
    runtime.SetPlatform(&platform);
    // Real time follows game time, so analytics times do not depend on how fast this machine runs.
    Time::SetRealtimeSource([] { return static_cast<float>(Time::time()); });
    if (options.seed) {
        // A seeded run repeats exactly: the wall clock too (the egg's hatching time, the analytics' stamps) starts
        // at one fixed instant and follows game time.
        const auto start = std::chrono::sys_days(std::chrono::year(2030) / 1 / 1);
        Time::SetUtcSource([start] {
            const auto since = start.time_since_epoch() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                              std::chrono::duration<double>(Time::time()));
            return Time::UnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
        });
        Analytics::SetClock([start] {
            return std::chrono::system_clock::time_point(
                start.time_since_epoch() +
                std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(Time::time())));
        });
    }
    if (!LoadStartScene(startScene)) return 2;
    // The pilot plays on through the levels: ten minutes of game time unless told otherwise.
    long long frames = options.frames >= 0 ? options.frames : (options.autopilot ? 36000 : 3600);
    for (long long i = 0; i < frames; ++i) {
        if (!runtime.Frame(options.dt)) break;
        if (!failedLoad().empty()) {
            std::cerr << "skyvane: " << failedLoad() << '\n';
            return 2;
        }
        if (EndedByFatalError()) return 2;
    }
    Analytics::Send();
    return 0;
}

#if SKYVANE_WITH_SDL
int RunWindow(const RunnerOptions& options, const std::string& startScene) {
    SdlPlatformOptions windowOptions;
    windowOptions.width = options.width;
    windowOptions.height = options.height;
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.renderer.shadows = options.shadows;
    // Pictures are taken at full resolution, so they compare from run to run.
    const bool dynamic = options.renderScale == 0.0f && options.screenshot.empty();
    windowOptions.renderer.dynamicResolution = dynamic;
    windowOptions.renderer.renderScale = options.renderScale > 0.0f ? options.renderScale : 1.0f;
    std::unique_ptr<SdlPlatform> platform;
    try {
        platform = std::make_unique<SdlPlatform>(windowOptions);
    } catch (const std::exception& e) {
        std::cerr << "skyvane: cannot open the game window: " << e.what() << "\n"
                  << "skyvane: without a display, try `skyvane --headless --autopilot --trace -`, or the phone build"
                     " (`scripts/play --web`)\n";
        return 1;
    }
    SdlAudio audio;  // silent, with one log line, when there is no sound device
    Runtime& runtime = Runtime::Instance();
    runtime.SetPlatform(platform.get());
    if (!options.inputScript.empty()) {
        // Scripts are written for a 1080x1920 screen: each touch lands on the same spot of this window.
        auto script = std::make_shared<InputScript>();
        try {
            const glm::vec2 scale(Display::width() / 1080.0f, Display::height() / 1920.0f);
            const InputScript loaded = InputScript::Load(options.inputScript);
            for (ScriptedTouch touch : loaded.touches()) {
                touch.position *= scale;
                script->Add(touch);
            }
        } catch (const std::exception& e) {
            std::cerr << "skyvane: " << e.what() << '\n';
            return 2;
        }
        // The script's fingers join the window's own, through the same tracker.
        runtime.AddHook(Runtime::Phase::Physics, "input script",
                        [script, &fingers = platform->fingers()](float) { script->Feed(Time::frameCount(), fingers); });
    }
    if (options.autopilot) {
        // In the window the pilot's finger joins the frame's input before anything reads it.
        auto pilot = std::make_shared<Autopilot>();
        runtime.AddHook(Runtime::Phase::Physics, "autopilot", [pilot](float) { pilot->Feed(Time::frameCount()); });
    }
    if (!LoadStartScene(startScene)) return 2;
    const long long frames = options.frames;  // game frames to play; -1: until the window closes
    bool shot = false;
    if (!options.screenshot.empty()) {
        // The picture is read after frame N is drawn and before it is shown.
        runtime.AddHook(Runtime::Phase::Render, "screenshot", [&, path = options.screenshot](float) {
            if (Time::frameCount() != frames) return;
            shot = platform->SaveScreenshot(path);
        });
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    bool warnedPaused = false;
    // Frames are counted as the game plays them: while the window has no focus the game is paused and the
    // count waits with it, so a run of N frames (and its picture) is the same whether or not it was focused.
    while (frames < 0 || Time::frameCount() < frames) {
        auto now = Clock::now();
        // Real frame time, held to a sane range so a stall does not throw birds through walls.
        float dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1.0f / 240.0f, 0.1f);
        if (frames >= 0 && !options.screenshot.empty()) dt = options.dt;
        last = now;
        if (!runtime.Frame(dt)) break;
        if (frames >= 0 && !platform->running() && !warnedPaused) {
            warnedPaused = true;
            Log::Warn("the window has lost the focus or is hidden, so the game is paused at frame " +
                      std::to_string(Time::frameCount()) + " of " + std::to_string(frames) +
                      "; it goes on when the window is back in front with the focus" +
                      (options.screenshot.empty() ? "" : " (and so does the screenshot)"));
        }
        if (EndedByFatalError()) {
            runtime.SetPlatform(nullptr);
            return 2;
        }
    }
    Analytics::Send();
    runtime.SetPlatform(nullptr);
    if (!options.screenshot.empty() && !shot) {
        std::cerr << "skyvane: no screenshot written to " << options.screenshot
                  << (Time::frameCount() < frames ? ": the window was closed at frame " + std::to_string(Time::frameCount()) +
                                                        " of " + std::to_string(frames)
                                                  : ": the picture could not be saved")
                  << '\n';
        return 1;
    }
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    RunnerOptions options;
    if (auto error = RunnerOptions::Parse(argc, argv, options)) {
        std::cerr << "skyvane: " << *error << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << RunnerOptions::Usage();
        return 0;
    }
    if (!options.assetsDir.empty()) {
        if (!fs::is_directory(options.assetsDir)) {
            std::cerr << "skyvane: --assets " << options.assetsDir << " is not a folder\n";
            return 2;
        }
        Assets::SetRoot(options.assetsDir);
    }
    if (!OpenTrace(options.trace)) {
        std::cerr << "skyvane: cannot write the trace file " << options.trace << '\n';
        return 2;
    }
    fs::path dataDir = options.dataDir.empty() ? Preferences::DefaultDataDir() : fs::path(options.dataDir);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "skyvane: cannot create the data folder " << dataDir << ": " << ec.message() << '\n';
        return 2;
    }
    Preferences::SetStore(std::make_unique<FilePreferenceStore>(dataDir / "prefs.json"));
    Analytics::SetDataDir(dataDir);

    InstallGame();
    if (options.seed) RaceRandom::Seed(*options.seed);
    InstallFailingLoadWatch();
    std::string startScene = options.scene.empty() ? BootSceneName : options.scene;
    if (options.headless) return RunHeadless(options, startScene);
#if SKYVANE_WITH_SDL
    return RunWindow(options, startScene);
#else
    std::cerr << "skyvane: this build has no window; run with --headless\n";
    return 2;
#endif
}
