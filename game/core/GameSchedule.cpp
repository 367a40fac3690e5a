/*
 * Fixes the order in which the race's systems run and which components live for a single run.
 * Systems work on shared components, so the order of the Add calls decides whether a change is
 * seen in the same frame or the next one. The level's start-up calls both functions before it
 * initialises the schedule.
 */
#include "game/core/GameSchedule.hpp"

#include <memory>

#include "game/core/Components.hpp"
#include "game/flight/AISystem.hpp"
#include "game/flight/BirdAngularRunSystem.hpp"
#include "game/flight/BoosterSystem.hpp"
#include "game/flight/ClampBorderSystem.hpp"
#include "game/flight/ControlSystem.hpp"
#include "game/flight/GravitySystem.hpp"
#include "game/flight/InputSystem.hpp"
#include "game/flight/JoystickInput.hpp"
#include "game/flight/JoystickSystem.hpp"
#include "game/flight/MoveSystem.hpp"
#include "game/flight/SetBoosterEventSystem.hpp"
#include "game/flight/SyncPositionSystem.hpp"
#include "game/outcomes/AnalyzeCollectObjectSystem.hpp"
#include "game/outcomes/AnalyzeCollisionSystem.hpp"
#include "game/outcomes/CrashSystem.hpp"
#include "game/outcomes/DeathSystem.hpp"
#include "game/outcomes/DieAnimationSystem.hpp"
#include "game/outcomes/EggTimerSystem.hpp"
#include "game/outcomes/GiveBirthSystem.hpp"
#include "game/outcomes/MoveLandingCameraSystem.hpp"
#include "game/race/ChangeStateSystem.hpp"
#include "game/race/CheckWinSystem.hpp"
#include "game/race/InitializeSystem.hpp"
#include "game/race/ShowPlaceSystem.hpp"
#include "game/race/SpawnBirdSystem.hpp"
#include "game/ui/SyncUIAmountSystem.hpp"
#include "game/ui/UpdateItemNavigatorSystem.hpp"
#include "game/ui/UpdateProgressBarSystem.hpp"

namespace Skyvane {

// Makes new system instances on each call and hands their ownership to the schedule, so a new
// level starts with none of the last one's system state.
void AddGameSystems(Engine::Ecs::Systems& systems) {
    using std::make_unique;
    // One line per place, in schedule order.
    systems.Add(make_unique<InitializeSystem>());  // 1
    // The numbers at the line ends are only comments; the place comes from the order of the calls,
    // so inserting a system means renumbering those below.
    systems.Add(make_unique<SpawnBirdSystem>());  // 2
    systems.Add(make_unique<ChangeStateSystem>());  // 3
    systems.Add(make_unique<AnalyzeCollisionSystem>());  // 4
    systems.Add(make_unique<EggTimerSystem>());  // 5
    systems.Add(make_unique<GiveBirthSystem>());  // 6
    systems.Add(make_unique<DeathSystem>());  // 7
    systems.Add(make_unique<AnalyzeCollectObjectSystem>());  // 8
    systems.Add(make_unique<SetBoosterEventSystem>());  // 9
    systems.Add(make_unique<BoosterSystem>());  // 10
    systems.Add(make_unique<SyncUIAmountSystem>());  // 11
    systems.Add(make_unique<ControlSystem>());  // 12
    systems.Add(make_unique<JoystickSystem>());  // 13
    systems.Add(make_unique<AISystem>());  // 14
    systems.Add(make_unique<InputSystem>());  // 15
    systems.Add(make_unique<MoveSystem>());  // 16
    systems.Add(make_unique<ClampBorderSystem>());  // 17
    systems.Add(make_unique<GravitySystem>());  // 18
    systems.Add(make_unique<CheckWinSystem>());  // 19
    systems.Add(make_unique<SyncPositionSystem>());  // 20
    systems.Add(make_unique<BirdAngularRunSystem>());  // 21
    systems.Add(make_unique<UpdateProgressBarSystem>());  // 22
    systems.Add(make_unique<UpdateItemNavigatorSystem>());  // 23
    systems.Add(make_unique<ShowPlaceSystem>());  // 24
    systems.Add(make_unique<CrashSystem>());  // 25
    systems.Add(make_unique<DieAnimationSystem>());  // 26
    systems.Add(make_unique<MoveLandingCameraSystem>());  // 27

    // One-frame components go at the end of every run.
    systems.OneFrame<FinishedEvent>();
    // An event added by the system at place 4 can be read by places 5 to 27 and is gone before
    // place 1 runs again; one added at place 27 reaches no system. Moving a reader ahead of its
    // producer therefore silently loses the event.
    systems.OneFrame<CollectEvent>();
    systems.OneFrame<Crashed>();
    // Only the event is cleared here. Dead is not listed, nor are requests such as ChangeState and
    // SpawnBirdEvent, so those stay until some code removes them.
    systems.OneFrame<DeadEvent>();
}

void AddLevelSharedObjects(Engine::Ecs::Systems& systems) {
    // One instance is made per call, so the systems of a level share the same joystick state and
    // the next level gets a fresh one. It is passed as a shared_ptr because no variable here keeps
    // it.
    systems.Inject(std::make_shared<JoystickInput>());
}

}  // namespace Skyvane
