// Shared fixture for the race and bird-view tests: a clean scene, clock, registry and preference store,
// a world registered as the race's, the test bird template, and a straight two-point spline built in code.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "engine/runtime/EngineModules.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/art/ArtRegistration.hpp"
#include "game/core/CoreRegistration.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/race/RaceRegistration.hpp"
#include "game/ui/BirdView.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {

class RaceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::InstallEngineModules();
        RegisterArt();
        RegisterCoreComponents();
        RegisterRaceComponents();
        world = std::make_shared<Engine::Ecs::World>();
        Engine::Services::Register<Engine::Ecs::World>(world);
        RaceRandom::Seed(20240611u);
    }
    void TearDown() override { ResetEngine(); }  // the scene goes while the fixture it points into still stands

    // The scene's part of one frame: Start/Update, routines, end of frame.
    void Frame(float dt) {
        Engine::Time::BeginFrame(dt);
        Engine::SceneManager::Instance().StartAndUpdate();
        Engine::SceneManager::Instance().RunRoutines();
        Engine::SceneManager::Instance().EndOfFrame();
    }

    static Engine::TemplateRef BirdTemplate() { return Engine::TemplateRef{SKYVANE_SOURCE_DIR "/tests/game/race/TestBird.json"}; }
    BirdView& MakeBird() { return Engine::SceneLoader::Instantiate<BirdView>(BirdTemplate()); }

    // A spline from `from` to `to` without handles: a straight line.
    static Engine::BezierSpline& MakeSpline(const std::string& name, glm::vec3 from, glm::vec3 to) {
        auto& scenes = Engine::SceneManager::Instance();
        Engine::GameObject& object = scenes.Create(name);
        auto& spline = object.AddComponent<Engine::BezierSpline>();
        for (glm::vec3 p : {from, to}) {
            Engine::GameObject& point = scenes.Create(name + "Point", &object.transform());
            point.transform().SetPosition(p);
            point.AddComponent<Engine::BezierPoint>();
        }
        return spline;
    }

    std::shared_ptr<Engine::Ecs::World> world;
};

}  // namespace Skyvane::Testing
