#include "game/core/GameSchedule.hpp"

#include <memory>

#include "game/core/Components.hpp"
#include "game/flight/MoveSystem.hpp"

namespace Skyvane {

void AddGameSystems(Engine::Ecs::Systems& systems) {
    using std::make_unique;
    // One line per place, in schedule order.
    // 1 InitializeSystem: added here when it is built
    // 2 SpawnBirdSystem: added here when it is built
    // 3 ChangeStateSystem: added here when it is built
    // 4 AnalyzeCollisionSystem: added here when it is built
    // 5 EggTimerSystem: added here when it is built
    // 6 GiveBirthSystem: added here when it is built
    // 7 DeathSystem: added here when it is built
    // 8 AnalyzeCollectObjectSystem: added here when it is built
    // 9 SetBoosterEventSystem: added here when it is built
    // 10 BoosterSystem: added here when it is built
    // 11 SyncUIAmountSystem: added here when it is built
    // 12 ControlSystem: added here when it is built
    // 13 JoystickSystem: added here when it is built
    // 14 AISystem: added here when it is built
    // 15 InputSystem: added here when it is built
    systems.Add(make_unique<MoveSystem>());  // 16
    // 17 ClampBorderSystem: added here when it is built
    // 18 GravitySystem: added here when it is built
    // 19 CheckWinSystem: added here when it is built
    // 20 SyncPositionSystem: added here when it is built
    // 21 BirdAngularRunSystem: added here when it is built
    // 22 UpdateProgressBarSystem: added here when it is built
    // 23 UpdateItemNavigatorSystem: added here when it is built
    // 24 ShowPlaceSystem: added here when it is built
    // 25 CrashSystem: added here when it is built
    // 26 DieAnimationSystem: added here when it is built
    // 27 MoveLandingCameraSystem: added here when it is built

    // One-frame components go at the end of every run.
    systems.OneFrame<FinishedEvent>();
    systems.OneFrame<CollectEvent>();
    systems.OneFrame<Crashed>();
    systems.OneFrame<DeadEvent>();
}

void AddLevelSharedObjects(Engine::Ecs::Systems& systems) {
    (void)systems;
}

}  // namespace Skyvane
