// Shared fixture for the screen tests: a clean scene on a 1080x1920 screen, a memory preference store, the
// registered configuration (six skins unless told), race data and world, the shipped UI root, and frames that
// run like the game's with scripted taps.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Platform.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/GameSetup.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Helper.hpp"
#include "game/core/UIScreens.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {

// A platform that feeds scripted input at the start of a frame and records the links it was asked to open.
// Scripted touches go through its fingers(), the tracker every back end feeds Input with.
class ScriptPlatform : public Engine::Platform {
public:
    std::vector<std::function<void()>> next;
    std::vector<std::string> opened;
    bool PollEvents() override {
        auto events = std::move(next);
        next.clear();
        for (auto& e : events) e();
        fingers().EndEvents();
        return true;
    }
    void OpenURL(const std::string& url) override { opened.push_back(url); }
    Engine::Renderer* renderer() override { return shownRenderer; }
    Engine::Renderer* shownRenderer = nullptr;   // none unless a test gives one
};

// Nothing left from an earlier test, on a 1080x1920 screen.
inline void CleanEngine() { ResetEngine(); }

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGame();
        Clean();
        Engine::Runtime::Instance().SetPlatform(&platform);
        configuration = std::make_shared<Configuration>();
        SetSkinCount(6);
        configuration->TapConfig.asset = std::make_shared<ControlConfig>();
        configuration->MeditativeConfig.asset = std::make_shared<ControlConfig>();
        configuration->JoystickConfig.asset = std::make_shared<ControlConfig>();
        configuration->UI.path = "ui/UI.json";
        Engine::Services::Register<Configuration>(configuration);
        gameData = std::make_shared<GameData>();
        gameData->GameProgress->UnlockedSkins.Restore();
        Engine::Services::Register<GameData>(gameData);
        world = std::make_shared<Engine::Ecs::World>();
        Engine::Services::Register<Engine::Ecs::World>(world);
    }
    void TearDown() override { Clean(); }
    static void Clean() { CleanEngine(); }

    void SetSkinCount(int count) {
        auto birds = std::make_shared<Birds>();
        for (int i = 0; i < count; ++i) birds->Prefabs.push_back(Engine::TemplateRef{"birds/Bird" + std::to_string(i) + ".json"});
        configuration->Birds.asset = birds;
    }
    // The shipped UI root, registered like the game does it.
    UI& LoadUI() { return Helper::GetOrSetUI(*configuration); }
    void Received(std::vector<int32_t> skins) {
        std::string text;
        for (int32_t s : skins) text += std::to_string(s) + ";";
        Engine::Preferences::Store().SetString("Skins", text);
        gameData->GameProgress->UnlockedSkins.Restore();
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Instance().Frame(dt);
    }
    // A press and release at a screen point, one frame each, as a player's finger arrives.
    void Tap(glm::vec2 at) {
        Touch(Engine::TouchPhase::Began, at);
        Frames(1);
        Touch(Engine::TouchPhase::Ended, at);
        Frames(1);
    }
    // Queues one event of a contact for the next frame.
    void Touch(Engine::TouchPhase phase, glm::vec2 at, int finger = 0) {
        platform.next.push_back([this, phase, at, finger] {
            Engine::FingerTracker& fingers = platform.fingers();
            const Engine::FingerTracker::Source source{0, finger};
            switch (phase) {
                case Engine::TouchPhase::Began: fingers.Down(source, at); break;
                case Engine::TouchPhase::Moved: fingers.Move(source, at); break;
                case Engine::TouchPhase::Ended: fingers.Up(source, at); break;
                case Engine::TouchPhase::Canceled: fingers.Up(source, at, true); break;
                case Engine::TouchPhase::Stationary: break;
            }
        });
    }
    // A tap on the middle of an object's rectangle as it is laid out now.
    void TapOn(const Engine::GameObject& object) {
        Engine::UiLayout::Refresh();
        Tap(object.GetComponent<Engine::UiRect>()->screenRect().center());
    }

    ScriptPlatform platform;
    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<Engine::Ecs::World> world;
};

}  // namespace Skyvane::Testing
