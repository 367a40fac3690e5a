/*
 * Turns presses into the request to start the race and, in flight, into haptic ticks and the
 * tutorial hint. Run first rules out presses on the UI, then acts by GameData.State. IsPressed in
 * GameData carries the press from one run to the next, which lets RunFly tell a new press from a
 * held one.
 */
#include "game/flight/ControlSystem.hpp"

#include "engine/scene/Input.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UI.hpp"
#include "game/services/AndroidManager.hpp"
#include "game/ui/GameScreen.hpp"

namespace Skyvane {

using Engine::EventSystem;
using Engine::Input;

void ControlSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    _world = &in.GetWorld();
    in(_sceneData);
    in(_ui);
}

void ControlSystem::Run() {
    // The first touch and the mouse are asked for separately; on this return IsPressed and the
    // hint stay as they were.
    if (EventSystem::IsPointerOverGameObject(0) || EventSystem::IsPointerOverGameObject()) return;
    switch (_gameData->State) {
        case GameState::Fly:
            RunFly();
            break;
        case GameState::BeforeFly:
            if (Input::GetMouseButtonDown(0)) {
                // The state machine runs before this system, so Fly begins in the next run.
                _world->Get<ChangeState>(_world->NewEntity()).value = GameState::Fly;
                AndroidManager::HapticFeedback();
            }
            break;
        default:
            break;
    }
}

void ControlSystem::RunFly() {
    const bool pressed = Input::GetMouseButton(0);
    // Has to come before IsPressed is updated below, so a held press ticks once.
    if (pressed && !_gameData->IsPressed) AndroidManager::HapticFeedback();
    if (GameScreen* screen = _ui->GameScreen.get())
        screen->ShowTutorial(ShowsTutorial(_gameData->Level, pressed,
                                           Engine::Time::realtimeSinceStartup() - _gameData->StartFlyTime));
    _gameData->IsPressed = pressed;
}

bool ControlSystem::ShowsTutorial(int level, bool pressed, float secondsSinceFlyStart) {
    return level == 0 && !pressed && secondsSinceFlyStart < TutorialSeconds;
}

}  // namespace Skyvane
