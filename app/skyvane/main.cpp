// skyvane: the game. Opens a window, or with --headless runs the same game frame by frame without one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "RunnerOptions.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/FilePreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/GameSetup.hpp"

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
    Runtime& runtime = Runtime::Instance();
    runtime.SetPlatform(&platform);
    // Real time follows game time, so analytics times do not depend on how fast this machine runs.
    Time::SetRealtimeSource([] { return static_cast<float>(Time::time()); });
    try {
        SceneLoader::LoadSceneFile("scenes/" + startScene + ".json");
    } catch (const std::exception& e) {
        std::cerr << "skyvane: " << e.what() << '\n';
        return 2;
    }
    Log::Trace("scene", {{"name", startScene}});
    long long frames = options.frames >= 0 ? options.frames : 3600;
    for (long long i = 0; i < frames; ++i) {
        if (!runtime.Frame(options.dt)) break;
        if (!failedLoad().empty()) {
            std::cerr << "skyvane: " << failedLoad() << '\n';
            return 2;
        }
    }
    Analytics::Send();
    return 0;
}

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
    InstallFailingLoadWatch();
    std::string startScene = options.scene.empty() ? BootSceneName : options.scene;
    if (options.headless) return RunHeadless(options, startScene);
    std::cerr << "skyvane: the desktop window is not built yet; run with --headless\n";
    return 2;
}
