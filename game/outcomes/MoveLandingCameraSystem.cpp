/*
 * Drives the landing camera from the components that ChangeStateSystem sets on entering
 * FinishAnimation, when Path becomes the landing path and the distance starts over.
 */
#include "game/outcomes/MoveLandingCameraSystem.hpp"

#include "engine/camera/VirtualCamera.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void MoveLandingCameraSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_sceneData);
    _world = &in.GetWorld();
    _landing = &_world->GetFilter<Include<CurrentRelativePosition, Path, LandingComponent>>();
}

void MoveLandingCameraSystem::Run() {
    for (Entity bird : _landing->Walk()) {
        const float travelled = _world->Get<CurrentRelativePosition>(bird).DistanceFromStart;
        const float length = _world->Get<Path>(bird).Length;
        // 30 travelled of 120 gives 0.25. The camera is shared, so with several landing birds the
        // last one walked decides.
        _sceneData->AnimationInfo->LandingCamera->SetPathPosition(length > 0.0f ? travelled / length : 1.0f);
    }
}

}  // namespace Skyvane
