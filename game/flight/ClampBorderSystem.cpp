/*
 * Caps each bird's height relative to its current point on the path, changing only Position.y.
 */
#include "game/flight/ClampBorderSystem.hpp"

#include <algorithm>

#include "game/core/Components.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void ClampBorderSystem::Inject(Engine::Ecs::Injector& in) {
    in(_sceneData);
    _world = &in.GetWorld();
    _birds = &_world->GetFilter<Include<Position, CurrentRelativePosition>>();
}

void ClampBorderSystem::Run() {
    const float maxHeight = _sceneData->maxHeight;
    for (Entity bird : _birds->Walk()) {
        Position& position = _world->Get<Position>(bird);
        // With Point.y 12 and maxHeight 5 the ceiling is 17: a bird at 18.5 drops to 17, one at 16
        // stays.
        const float ceiling = _world->Get<CurrentRelativePosition>(bird).Point.y + maxHeight;
        position.y = std::min(position.y, ceiling);
    }
}

}  // namespace Skyvane
