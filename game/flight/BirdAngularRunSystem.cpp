/*
 * Eases each bird's currentValue towards newValue and passes the result to its BirdView.
 */
#include "game/flight/BirdAngularRunSystem.hpp"

#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void BirdAngularRunSystem::Inject(Engine::Ecs::Injector& in) {
    _world = &in.GetWorld();
    in(_gameData);
    _birds = &_world->GetFilter<Include<AngularData, Bird>>();
}

void BirdAngularRunSystem::Run() {
    const float dt = Engine::Time::deltaTime();
    for (Entity bird : _birds->Walk()) {
        AngularData& angular = _world->Get<AngularData>(bird);
        // Covers dt * 10 of the gap: at dt 0.02, 0.5 heading for 1.0 becomes 0.6.
        angular.currentValue = angular.currentValue + (angular.newValue - angular.currentValue) * dt * SmoothingRate;
        // Reset after use, so without a fresh measure the bird eases back to neutral.
        angular.newValue = 0.5f;
        _world->Get<Bird>(bird).value->SetHorizontalDirection(angular.currentValue);
    }
}

}  // namespace Skyvane
