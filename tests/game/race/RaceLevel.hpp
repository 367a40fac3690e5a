// RaceLevel: a small level built in code for the set-up, spawner and state-machine tests: a straight flight
// path over flat ground, a landing path, the three virtual cameras, SceneData with AnimationInfo, a UI root
// with a joystick and stand-ins for its screens, a loading screen that loads at once,
// and the race's first three systems over the fixture's world. Scene loads and trace lines are recorded.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/ecs/Systems.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UI.hpp"
#include "game/race/ChangeStateSystem.hpp"
#include "game/race/InitializeSystem.hpp"
#include "game/race/SpawnBirdSystem.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/StickView.hpp"
#include "tests/game/race/RaceFixture.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/ui/Slider.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/BoosterView.hpp"
#include "game/ui/ItemNavigator.hpp"
#include "game/ui/LevelProgress.hpp"

namespace Skyvane::Testing {

// A component of the real type without its own set-up and per-frame work, so a widget's pieces need not
// all be built to take the race's calls.
template <class C>
class Quiet : public C {
public:
    void Awake() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void Start() override {}
    void Update() override {}
    void OnDestroy() override {}
};

// A screen of the real type that only switches its object on and off and remembers each Show, so the race's
// calls into the UI root can be watched in isolation.
template <class S>
class QuietScreen : public Quiet<S> {
public:
    void Show(bool state) override {
        this->gameObject().SetActive(state);
        shows.push_back(state);
    }
    std::vector<bool> shows;
};

class RaceLevel : public RaceFixture {
protected:
    static constexpr int SkinCount = 4;

    void SetUp() override {
        RaceFixture::SetUp();
        Engine::Log::SetTraceSink([this](const nlohmann::ordered_json& line) { trace.push_back(line); });
        Engine::SceneManager::Instance().SetSceneLoader([this](const std::string& name) { loadedScenes.push_back(name); });
        Engine::Time::SetRealtimeSource([this] { return realtime; });
        Engine::Time::SetUtcSource([this] { return utcTicks; });

        configuration = std::make_shared<Configuration>();
        configuration->Birds.asset = std::make_shared<Birds>();
        for (int i = 0; i < SkinCount; ++i) configuration->Birds->Prefabs.push_back(BirdTemplate());
        configuration->TapConfig.asset = std::make_shared<ControlConfig>();
        configuration->TapConfig->VerticalUpSpeed = 7.0f;
        configuration->TapConfig->VerticalDownSpeed = 8.0f;
        configuration->MeditativeConfig.asset = std::make_shared<ControlConfig>();
        configuration->JoystickConfig.asset = std::make_shared<ControlConfig>();
        configuration->Levels = {"LevelA", "LevelB", "LevelC"};
        Engine::Services::Register<Configuration>(configuration);

        auto& scenes = Engine::SceneManager::Instance();
        flightPath = &MakeSpline("FlightPath", FlightStart, {0.0f, 2.0f, 110.0f});
        landingPath = &MakeSpline("LandingPath", {0.0f, 2.0f, 110.0f}, {0.0f, 0.0f, 130.0f});
        startCamera = &MakeCamera("StartCamera", 20);
        followCamera = &MakeCamera("FollowCamera", 10);
        landingCamera = &MakeCamera("LandingCamera", 5);

        Engine::GameObject& level = scenes.Create("Level");
        animationInfo = &level.AddComponent<AnimationInfo>();
        animationInfo->StartCamera = startCamera;
        animationInfo->FollowCamera = followCamera;
        animationInfo->LandingCamera = landingCamera;
        animationInfo->LandingSpline = landingPath;
        sceneData = &level.AddComponent<SceneData>();
        sceneData->BezierSpline = flightPath;
        sceneData->AnimationInfo = animationInfo;
        sceneData->maxHeight = 5.0f;

        // Flat ground under the whole flight path, for the booster placement.
        Engine::GameObject& ground = scenes.Create("Ground");
        ground.transform().SetPosition({0.0f, -1.0f, 60.0f});
        ground.AddComponent<Engine::BoxCollider>().size = glm::vec3(40.0f, 1.0f, 140.0f);
        Engine::ComponentRegistry::Register<BoosterView>("BoosterView");
        configuration->BoosterPrefab = Engine::TemplateRef{SKYVANE_SOURCE_DIR "/tests/game/race/TestBooster.json"};

        Engine::GameObject& uiObject = scenes.Create("UI");
        ui = &uiObject.AddComponent<UI>();
        Engine::GameObject& stickObject = scenes.Create("Stick", &uiObject.transform());
        stick = &stickObject.AddComponent<StickView>();
        ui->Stick = stick;
        ui->LoseScreen = &MakeScreen<Screen>("LoseScreen");
        ui->WinScreen = &MakeScreen<Screen>("WinScreen");
        ui->OptionsScreen = &MakeScreen<Screen>("OptionsScreen");
        menuScreen = &MakeScreen<QuietScreen<MenuScreen>>("MenuScreen");
        ui->MenuScreen = menuScreen;
        gameScreen = &MakeScreen<QuietScreen<GameScreen>>("GameScreen");
        ui->GameScreen = gameScreen;
        gameScreen->TutorialGO = &scenes.Create("Tutorial", &gameScreen->transform());
        Engine::GameObject& bar = scenes.Create("Progress", &gameScreen->transform());
        gameScreen->Progress = &bar.AddComponent<LevelProgress>();
        gameScreen->Progress->Slider = &bar.AddComponent<Engine::Slider>();
        gameScreen->Level = &scenes.Create("Level", &gameScreen->transform()).AddComponent<Engine::Text>();
        gameScreen->ItemNavigator = &scenes.Create("Navigator", &gameScreen->transform()).AddComponent<Quiet<ItemNavigator>>();
        eggScreen = &MakeScreen<QuietScreen<EggScreen>>("EggScreen");
        ui->EggScreen = eggScreen;
        ui->SkinScreen = &MakeScreen<QuietScreen<SkinScreen>>("SkinScreen");

        Engine::GameObject& curtain = scenes.Create("Loading");
        loading = &curtain.AddComponent<LoadingScreen>();
        loading->Quotes = {"Wind first."};
        loading->FadeTime = 0.0f;
        Engine::Services::Register<LoadingScreen>(std::static_pointer_cast<LoadingScreen>(loading->shared_from_this()));

        // Made before any bird, so both walk the birds in the order they were spawned.
        world->GetFilter<Engine::Ecs::Include<Bird, PlayerBird>>();
        world->GetFilter<Engine::Ecs::Include<Bird>, Engine::Ecs::Exclude<PlayerBird>>();

        gameData = std::make_shared<GameData>();
        Engine::Services::Register<GameData>(gameData);
    }
    void TearDown() override {
        systems.reset();
        RaceFixture::TearDown();
        Engine::SceneLoader::Install();  // the loader above captured this fixture; the reset leaves loaders alone
    }

    // The schedule's first three places, handed the level's shared objects, initialised.
    void StartRace() {
        systems = std::make_unique<Engine::Ecs::Systems>(*world);
        systems->Add(std::make_unique<InitializeSystem>())
            .Add(std::make_unique<SpawnBirdSystem>())
            .Add(std::make_unique<ChangeStateSystem>());
        systems->Inject(gameData.get()).Inject(sceneData).Inject(configuration.get()).Inject(ui);
        systems->Init();
    }
    // One frame as the level's Game runs it: the schedule within the scene's updates, then routines,
    // tweens and the end of the frame.
    void Frame(float dt = 1.0f / 60.0f) {
        BeginFrame(dt);
        systems->Run();
        EndFrame(dt);
    }
    // The halves of a frame around the schedule's run, for tests that look in between.
    void BeginFrame(float dt = 1.0f / 60.0f) {
        Engine::Time::BeginFrame(dt);
        realtime += dt;
        Engine::SceneManager::Instance().StartAndUpdate();
    }
    void EndFrame(float dt = 1.0f / 60.0f) {
        Engine::SceneManager::Instance().RunRoutines();
        Engine::Tweens::Update(dt);
        Engine::SceneManager::Instance().EndOfFrame();
    }
    void Request(GameState state) { world->Get<ChangeState>(world->NewEntity()).value = state; }

    std::vector<Engine::Ecs::Entity> Players() {
        std::vector<Engine::Ecs::Entity> found;
        for (Engine::Ecs::Entity e : world->GetFilter<Engine::Ecs::Include<Bird, PlayerBird>>().Walk()) found.push_back(e);
        return found;
    }
    std::vector<Engine::Ecs::Entity> Bots() {
        std::vector<Engine::Ecs::Entity> found;
        for (Engine::Ecs::Entity e : world->GetFilter<Engine::Ecs::Include<Bird>, Engine::Ecs::Exclude<PlayerBird>>().Walk())
            found.push_back(e);
        return found;
    }
    BirdView& ViewOf(Engine::Ecs::Entity bird) { return *world->Get<Bird>(bird).value; }
    std::vector<nlohmann::ordered_json> Traced(const std::string& type) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& line : trace)
            if (line.value("type", "") == type) found.push_back(line);
        return found;
    }

    static constexpr glm::vec3 FlightStart{0.0f, 2.0f, 10.0f};

    std::shared_ptr<Configuration> configuration;
    std::shared_ptr<GameData> gameData;
    Engine::BezierSpline* flightPath = nullptr;
    Engine::BezierSpline* landingPath = nullptr;
    Engine::VirtualCamera* startCamera = nullptr;
    Engine::VirtualCamera* followCamera = nullptr;
    Engine::VirtualCamera* landingCamera = nullptr;
    AnimationInfo* animationInfo = nullptr;
    SceneData* sceneData = nullptr;
    UI* ui = nullptr;
    StickView* stick = nullptr;
    LoadingScreen* loading = nullptr;
    QuietScreen<MenuScreen>* menuScreen = nullptr;
    QuietScreen<GameScreen>* gameScreen = nullptr;
    QuietScreen<EggScreen>* eggScreen = nullptr;
    std::unique_ptr<Engine::Ecs::Systems> systems;

    float realtime = 100.0f;
    int64_t utcTicks = 638713728000000000LL;  // 2025-01-02 00:00:00 UTC
    std::vector<nlohmann::ordered_json> trace;
    std::vector<std::string> loadedScenes;

private:
    template <class S>
    S& MakeScreen(const std::string& name) {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create(name, &ui->transform());
        object.SetActive(false);
        return object.AddComponent<S>();
    }
    static Engine::VirtualCamera& MakeCamera(const std::string& name, int priority) {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create(name);
        auto& camera = object.AddComponent<Engine::VirtualCamera>();
        camera.Priority = priority;
        return camera;
    }
};

}  // namespace Skyvane::Testing
