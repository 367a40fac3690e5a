// Shared fixture for the outcome tests: the race fixture's clean scene and registered world, plus the
// shared objects the systems are handed (configuration with a control scheme, race data, scene data with
// its cameras), birds made from the test bird template, and frames with real physics.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/ecs/Systems.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "tests/game/race/RaceFixture.hpp"
#include "tests/game/services/AnalyticsCapture.hpp"

namespace Skyvane::Testing {

class OutcomeFixture : public RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        configuration.TapConfig.asset = std::make_shared<ControlConfig>();
        configuration.controlType = ControlType::Tap;
        auto& scenes = Engine::SceneManager::Instance();
        Engine::GameObject& level = scenes.Create("Level");
        sceneData = &level.AddComponent<SceneData>();
        animationInfo = &level.AddComponent<AnimationInfo>();
        sceneData->AnimationInfo = animationInfo;
        followCamera = &scenes.Create("FollowCamera").AddComponent<Engine::VirtualCamera>();
        landingCamera = &scenes.Create("LandingCamera").AddComponent<Engine::VirtualCamera>();
        animationInfo->FollowCamera = followCamera;
        animationInfo->LandingCamera = landingCamera;
        systems = std::make_unique<Engine::Ecs::Systems>(*world);
    }
    void TearDown() override {
        systems->Destroy();
        systems.reset();
        RaceFixture::TearDown();
    }

    // Adds the systems (in order) and the one-frame removals, hands over the shared objects, runs Init.
    template <class... S>
    void Build() {
        (systems->Add(std::make_unique<S>()), ...);
        systems->OneFrame<FinishedEvent>().OneFrame<CollectEvent>().OneFrame<Crashed>().OneFrame<DeadEvent>();
        systems->Inject(&gameData).Inject(&configuration).Inject(sceneData);
        systems->Init();
    }
    template <class S>
    S& Find() const {
        for (const auto& s : systems->All())
            if (auto* found = dynamic_cast<S*>(s.get())) return *found;
        throw std::logic_error("system not in the schedule");
    }

    // A flying bird from the test template at `at`, with the components the systems look at.
    Engine::Ecs::Entity AddBird(bool player, glm::vec3 at = {}) {
        BirdView& view = MakeBird();
        view.transform().SetPosition(at);
        const Engine::Ecs::Entity e = world->NewEntity();
        view.Entity = e;
        world->Get<TransformRef>(e).value = &view.transform();
        world->Get<Bird>(e).value = &view;
        world->Get<Position>(e) = Position{at, at.y};
        Path& path = world->Get<Path>(e);
        path.Points = {at, at + glm::vec3(0, 0, 10)};
        path.Length = 10.0f;
        world->Get<CurrentRelativePosition>(e) = CurrentRelativePosition{0, at, 0.0f};
        if (player) world->Get<PlayerBird>(e);
        else world->Get<BirdAI>(e);
        return e;
    }
    BirdView& View(Engine::Ecs::Entity bird) { return *world->Get<Bird>(bird).value; }

    // A box collider object with a tag, a trigger unless told otherwise.
    static Engine::GameObject& Block(const std::string& tag, glm::vec3 at, glm::vec3 size = glm::vec3(1.0f),
                                     bool trigger = true) {
        Engine::GameObject& block = Engine::SceneManager::Instance().Create(tag + "Block");
        block.SetTag(tag);
        block.transform().SetPosition(at);
        auto& box = block.AddComponent<Engine::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return block;
    }

    // One frame as the game runs it: physics (contacts reach the views), the schedule, then the scene.
    void RaceFrame(float dt = 1.0f / 60.0f) {
        Engine::Time::BeginFrame(dt);
        Engine::PhysicsScene::Instance().Step(dt);
        systems->Run();
        Engine::SceneManager::Instance().StartAndUpdate();
        Engine::SceneManager::Instance().RunRoutines();
        Engine::SceneManager::Instance().EndOfFrame();
    }
    // The states requested by the pending ChangeState entities, in order.
    std::vector<GameState> Requests() {
        std::vector<GameState> found;
        for (Engine::Ecs::Entity e : world->GetFilter<Engine::Ecs::Include<ChangeState>>().Walk())
            found.push_back(world->Get<ChangeState>(e).value);
        return found;
    }

    AnalyticsCapture analytics;
    Configuration configuration;
    GameData gameData;
    SceneData* sceneData = nullptr;
    AnimationInfo* animationInfo = nullptr;
    Engine::VirtualCamera* followCamera = nullptr;
    Engine::VirtualCamera* landingCamera = nullptr;
    std::unique_ptr<Engine::Ecs::Systems> systems;
};

}  // namespace Skyvane::Testing
