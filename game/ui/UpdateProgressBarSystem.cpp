/*
 * Passes the flown share of the path to the progress bar, once for each matching bird per run.
 * Inject stores the pointers and the filter that Run depends on, so it has to come first.
 */
#include "game/ui/UpdateProgressBarSystem.hpp"

#include <stdexcept>

#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/LevelProgress.hpp"

namespace Skyvane {

using Engine::Ecs::Include;

void UpdateProgressBarSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_sceneData);
    in(_ui);
    _world = &in.GetWorld();
    _players = &_world->GetFilter<Include<Bird, CurrentRelativePosition, Path, PlayerBird>>();
}

void UpdateProgressBarSystem::Run() {
    if (!_gameData || !_ui) throw std::logic_error("UpdateProgressBarSystem was given no GameData or UI");
    if (_gameData->State != GameState::Fly) return;
    for (Engine::Ecs::Entity bird : _players->Walk()) {
        const float distance = _world->Get<CurrentRelativePosition>(bird).DistanceFromStart;
        const float length = _world->Get<Path>(bird).Length;
        // 45 flown on a path 60 long sets 0.75. With several matching birds, the last one walked
        // would decide the value.
        _ui->GameScreen->Progress->SetValue(distance / length);
    }
}

}  // namespace Skyvane
