/*
 * Runs a level's race from set-up to teardown. Start launches a routine that builds the world and
 * schedule, registers the shared services, injects what the systems need and then initialises
 * them; Update runs the schedule each frame.
 */
#include "game/core/Game.hpp"

#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Services.hpp"
#include "game/core/GameSchedule.hpp"
#include "game/core/Helper.hpp"
#include "game/core/UI.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace Skyvane {

void Game::Start() { StartRoutine(StartUp()); }

void Game::Update() {
    // Update may come before the routine has made the schedule, or after teardown.
    if (_systems) _systems->Run();
}

void Game::OnDestroy() {
    if (_systems) {
        // The schedule was built on a reference to the world, so it goes first.
        _systems->Destroy();
        _systems.reset();
    }
    _world.reset();
}

void Game::InitializeLoadingScreen() {
    // A loading screen that is still alive is reused, so there is no second one.
    if (Engine::IsAlive(Engine::Services::Get<LoadingScreen>())) return;
    Engine::SceneLoader::Instantiate(Configuration->LoadingScreen);
}

Engine::Routine Game::StartUp() {
    _world = std::make_shared<Engine::Ecs::World>();
    _systems = std::make_unique<Engine::Ecs::Systems>(*_world);
    GameData = std::make_shared<Skyvane::GameData>();
    Engine::Services::Register<Skyvane::Configuration>(Configuration.asset);
    Engine::Services::Register<Skyvane::GameData>(GameData);
    Engine::Services::Register<Engine::Ecs::World>(_world);
    UI& ui = Helper::GetOrSetUI(*Configuration);
    InitializeLoadingScreen();
    AddGameSystems(*_systems);
    _systems->Inject(GameData.get())
        .Inject(SceneData.get())
        .Inject(Configuration.asset.get())
        .Inject(&ui);
    // All injection comes before Init, so that systems have their dependencies when they are
    // initialised.
    AddLevelSharedObjects(*_systems);
    _systems->Init();
    // The loading screen stays up for one more frame after Init.
    co_await Engine::NextFrame{};
    LoadingScreen::Hide();
}

}  // namespace Skyvane
