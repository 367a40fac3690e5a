#include "game/race/InitializeSystem.hpp"

#include <glm/geometric.hpp>

#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/DateTime.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/race/RaceScene.hpp"

namespace Skyvane {

void InitializeSystem::Inject(Engine::Ecs::Injector& in) {
    in(_sceneData);
    in(_configuration);
    in(_gameData);
    in(_ui);
    _world = &in.GetWorld();
}

void InitializeSystem::Init() {
    _ui->Clear();

    // Skins 0, 1 and 2 are always owned; the first level set-up writes them to the store.
    auto progress = std::make_shared<GameProgress>();
    _gameData->GameProgress = progress;
    const auto skinCount = static_cast<int32_t>(_configuration->Birds->Prefabs.size());
    progress->UnlockedSkins.Restore(skinCount);
    progress->UnlockedSkins.Add(0);
    progress->UnlockedSkins.Add(1);
    progress->UnlockedSkins.Add(2);

    const glm::vec3 p0 = _sceneData->BezierSpline->PointAt(0.0f);
    // The camera looks out from the scene's origin towards the start of the path.
    const glm::quat r = RaceScene::LookAlong(p0);

    // Writing the stored sound switch back applies it to the master volume.
    progress->SetSoundsOn(progress->SoundsOn());
    _gameData->Level = progress->CurrentLevel();

    _sceneData->AnimationInfo->FollowCamera->transform().SetPositionAndRotation(p0, r);

    _gameData->FinalTime = DateTime::FromBinary(progress->EggTime());

    _world->Get<SpawnBirdEvent>(_world->NewEntity()) = SpawnBirdEvent{true, progress->PlayableBird(skinCount), 0};
    _world->Get<ChangeState>(_world->NewEntity()).value = GameState::BeforeFly;

    _ui->GameScreen->SetLevelNumber(_gameData->Level);
    AnalyticsEvents::LevelStart(_gameData->Level);
    _gameData->LevelStartTime = Engine::Time::realtimeSinceStartup();
}

}  // namespace Skyvane
