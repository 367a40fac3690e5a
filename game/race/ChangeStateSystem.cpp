#include "game/race/ChangeStateSystem.hpp"

#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DateTime.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Helper.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/StoredValue.hpp"
#include "game/core/UIScreens.hpp"
#include "game/flight/BoosterPlacementError.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/flight/PathSampling.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/LevelProgress.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

namespace {
// Sampling accuracy of the landing path.
constexpr float LandingAccuracy = 50.0f;
// Priorities that hand the view over: the start camera gives way at take-off, the landing camera takes over.
constexpr int StartCameraFlightPriority = 0;
constexpr int LandingCameraPriority = 100;
}  // namespace

void ChangeStateSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_sceneData);
    in(_configuration);
    in(_ui);
    _world = &in.GetWorld();
    _requests = &_world->GetFilter<Include<ChangeState>>();
    _players = &_world->GetFilter<Include<Bird, PlayerBird>>();
}

const char* ChangeStateSystem::StateName(GameState state) {
    switch (state) {
        case GameState::None: return "None";
        case GameState::BeforeFly: return "BeforeFly";
        case GameState::Fly: return "Fly";
        case GameState::Dead: return "Dead";
        case GameState::FinishAnimation: return "FinishAnimation";
        case GameState::Win: return "Win";
    }
    return "";
}

double ChangeStateSystem::EggHatchSeconds() {
#ifdef SKYVANE_DEV_BUILD
    return 30.0;
#else
    return 24.0 * 3600.0;
#endif
}

void ChangeStateSystem::Run() {
    for (Entity request : _requests->Walk()) {
        const GameState state = _world->Get<ChangeState>(request).value;
        _gameData->State = state;
        // The request goes before the entry actions run, so one that fails is reported once, not again in
        // every later run.
        _world->Del<ChangeState>(request);
        Engine::Log::Trace("state", {{"state", StateName(state)}});
        Enter(state);
    }
}

void ChangeStateSystem::Enter(GameState state) {
    switch (state) {
        case GameState::BeforeFly: EnterBeforeFly(); break;
        case GameState::Fly: EnterFly(); break;
        case GameState::Dead: EnterDead(); break;
        case GameState::FinishAnimation: EnterFinishAnimation(); break;
        case GameState::Win: EnterWin(); break;
        default: break;
    }
}

void ChangeStateSystem::EnterBeforeFly() {
    _ui->Stick->Hide();
    _ui->MenuScreen->Show(true);
    for (Entity player : _players->Walk()) _world->Get<Bird>(player).value->PlayIdle();
    _ui->GameScreen->Progress->Slider->SetValue(0.0f);
    ItemHelper::ShowCollectibles(*_ui, *_players, *_world);
    // Three boosters, 0.1 of the path's parameter kept free at each end and 0.05 between neighbours.
    try {
        _gameData->Boosters = ItemHelper::GenerateBoosters(_configuration->BoosterPrefab, 3, 0.1f, 0.05f, *_sceneData);
    } catch (const BoosterPlacementError& e) {
        // A level whose path has no room for its boosters cannot be raced: say so on the loading screen,
        // which stays up, rather than letting the player into a broken race.
        LoadingScreen::ShowProblem("Level \"" + Engine::SceneManager::Instance().activeSceneName() +
                                   "\" cannot start: " + e.what());
    }
}

void ChangeStateSystem::EnterFly() {
    _gameData->StartFlyTime = Engine::Time::realtimeSinceStartup();
    _ui->GameScreen->Show(true);
    _ui->MenuScreen->Show(false);
    for (Entity player : _players->Walk()) _world->Get<Bird>(player).value->StartFlight();
    _sceneData->AnimationInfo->StartCamera->SetPriority(StartCameraFlightPriority);
    // Two bots, each with its own random skin among the owned ones; the spawner makes them in the next run.
    const auto& owned = _gameData->GameProgress->UnlockedSkins.ReceivedSkins();
    for (int32_t botNumber = 1; botNumber <= 2; ++botNumber)
        _world->Get<SpawnBirdEvent>(_world->NewEntity()) = SpawnBirdEvent{false, Helper::Random(owned), botNumber};
}

void ChangeStateSystem::EnterDead() {
    _ui->Stick->Hide();
    _ui->GameScreen->ShowTutorial(false);  // nothing is left to steer
    const float fullLength = _sceneData->BezierSpline->FullLength();
    for (Entity player : _players->Walk()) {
        _world->Get<Bird>(player).value->PlayHitParticles();
        // A bird still on its take-off has not started along the path.
        const CurrentRelativePosition* at = _world->TryGet<CurrentRelativePosition>(player);
        AnalyticsEvents::LevelLost(*_gameData, at ? at->DistanceFromStart : 0.0f, fullLength);
        _world->Del<CurrentRelativePosition>(player);
        _world->Get<Crashed>(player);
    }
    Helper::LoadCurrent();
}

void ChangeStateSystem::EnterFinishAnimation() {
    _ui->GameScreen->ShowTutorial(false);
    _ui->Stick->Hide();
    Engine::BezierSpline& landing = *_sceneData->AnimationInfo->LandingSpline;
    for (Entity player : _players->Walk()) {
        _world->Del<GravityBody>(player);
        // The landing starts where the bird is.
        landing.SetEndPointPosition(0, _world->Get<Bird>(player).value->transform().position());
        Path& path = _world->Get<Path>(player);
        PathSampling::Assign(path, landing, LandingAccuracy);
        PathSampling::PlaceAtStart(_world->Get<CurrentRelativePosition>(player), path);
        _world->Get<LandingComponent>(player);
        _world->Del<Finished>(player);
    }
    _sceneData->AnimationInfo->LandingCamera->SetPriority(LandingCameraPriority);
}

void ChangeStateSystem::EnterWin() {
    GameProgress& progress = *_gameData->GameProgress;
    // The level number only ever grows; at the top of its range it stays (the last level is played again).
    progress.SetCurrentLevel(StoredValue::Next(progress.CurrentLevel()));
    for (Entity player : _players->Walk()) _world->Get<Bird>(player).value->StartLanding();

    int32_t freeSkin = -1;
    if (progress.HasEgg()) {
        Helper::LoadCurrent();
    } else if (Helper::GetFree(_configuration->Birds->Prefabs, progress.UnlockedSkins.ReceivedSkins(), freeSkin)) {
        // The skin the egg gives is drawn when it hatches, not now.
        progress.SetEggTime(DateTime::UtcNow().AddSeconds(EggHatchSeconds()).ToBinary());
        _gameData->FinalTime = DateTime::FromBinary(progress.EggTime());
        _ui->EggScreen->Show(true);
    } else {
        Helper::LoadCurrent();
    }
}

}  // namespace Skyvane
