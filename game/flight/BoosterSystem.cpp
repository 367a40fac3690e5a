/*
 * Sets the forward speed of boosted birds and counts their boosts down.
 */
#include "game/flight/BoosterSystem.hpp"

#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void BoosterSystem::Inject(Engine::Ecs::Injector& in) {
    _world = &in.GetWorld();
    _boosted = &_world->GetFilter<Include<Speed, Booster>>();
}

void BoosterSystem::Run() {
    const float dt = Engine::Time::deltaTime();
    for (Entity bird : _boosted->Walk()) {
        Booster& boost = _world->Get<Booster>(bird);
        Speed& speed = _world->Get<Speed>(bird);
        if (boost.time > 0.0f) {
            speed.forward = boost.defaultSpeed * boost.multiplier;
            // Taken off after the speed is set, so even 0.01 seconds left gives one more boosted
            // frame.
            boost.time -= dt;
        } else {
            // Restored before the removal below, because defaultSpeed is held in the Booster
            // itself.
            speed.forward = boost.defaultSpeed;
            _world->Del<Booster>(bird);
        }
    }
}

}  // namespace Skyvane
