/*
 * Chooses by game state what happens to the navigator: Fly feeds it the player's bird on each run,
 * BeforeFly switches its object on, and other states leave it untouched. Inject has to come first,
 * because Run reads the pointers and the filter stored there.
 */
#include "game/ui/UpdateItemNavigatorSystem.hpp"

#include <stdexcept>

#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/ItemNavigator.hpp"

namespace Skyvane {

using Engine::Ecs::Include;

void UpdateItemNavigatorSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_sceneData);
    in(_ui);
    _world = &in.GetWorld();
    _players = &_world->GetFilter<Include<Bird, CurrentRelativePosition, Path, TransformRef, PlayerBird>>();
}

void UpdateItemNavigatorSystem::Run() {
    if (!_gameData || !_ui) throw std::logic_error("UpdateItemNavigatorSystem was given no GameData or UI");
    ItemNavigator& navigator = *_ui->GameScreen->ItemNavigator;
    switch (_gameData->State) {
        case GameState::Fly:
            for (Engine::Ecs::Entity bird : _players->Walk()) {
                const float y = _world->Get<TransformRef>(bird).value->position().y;
                // Share of the path already flown: 30 from the start of a path 120 long gives
                // 0.25.
                const float time =
                    _world->Get<CurrentRelativePosition>(bird).DistanceFromStart / _world->Get<Path>(bird).Length;
                navigator.UpdateNavigator(y, time);
            }
            break;
        case GameState::BeforeFly:
            // Repeated on each run in BeforeFly, not just the first.
            navigator.gameObject().SetActive(true);
            break;
        default:
            break;
    }
}

}  // namespace Skyvane
