// GameRun: the whole game as the headless runner plays it, for content tests: the shipped assets, a memory
// preference store, the headless platform with the autopilot's finger, and every trace line kept.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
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
#include "engine/sdk/Analytics.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/GameSetup.hpp"
#include "game/core/Configuration.hpp"
#include "game/services/Autopilot.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {

// The game installed on a fresh engine, with the shipped assets as the asset root.
inline void FreshEngine() {
    InstallGame();
    ResetEngine();
}

// The shipped configuration's level names, in playing order.
inline std::vector<std::string> ShippedLevels() {
    return Engine::Assets::Load<Configuration>("config/Configuration.json")->Levels;
}

class GameRun {
public:
    GameRun() {
        FreshEngine();
        Engine::Log::SetTraceSink([this](const nlohmann::ordered_json& line) { trace.push_back(line); });
        // Real time follows game time, as in the headless runner, so analytics times are the same on any machine.
        Engine::Time::SetRealtimeSource([] { return static_cast<float>(Engine::Time::time()); });
        platform.SetInputHook([this](long long frame) { pilot.Feed(frame); });
        Engine::Runtime::Instance().SetPlatform(&platform);
    }
    ~GameRun() { ResetEngine(); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    void Start(const std::string& scene) { Engine::SceneLoader::LoadSceneFile("scenes/" + scene + ".json"); }
    void Frame(float dt) { Engine::Runtime::Instance().Frame(dt); }
    long long frame() const { return static_cast<long long>(Engine::Time::frameCount()); }

    // The analytics events sent since the line at `from`, by name.
    std::vector<nlohmann::ordered_json> Events(const std::string& name, size_t from = 0) const {
        std::vector<nlohmann::ordered_json> found;
        for (size_t i = from; i < trace.size(); ++i)
            if (trace[i].value("type", "") == "analytics" && trace[i].value("name", "") == name) found.push_back(trace[i]);
        return found;
    }

    Engine::HeadlessPlatform platform;
    Autopilot pilot;
    std::vector<nlohmann::ordered_json> trace;
};

}  // namespace Skyvane::Testing
