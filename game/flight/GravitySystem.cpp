#include "game/flight/GravitySystem.hpp"

#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void GravitySystem::Inject(Engine::Ecs::Injector& in) {
    in(_configuration);
    _world = &in.GetWorld();
    _bodies = &_world->GetFilter<Include<Position, GravityBody>>();
}

void GravitySystem::Run() {
    const float dt = Engine::Time::deltaTime();
    for (Entity bird : _bodies->Walk()) {
        // Looked up per bird so a scheme switched by the debug screen applies at once.
        const ControlConfig& scheme = _configuration->CurrentControlConfig();
        GravityBody& body = _world->Get<GravityBody>(bird);
        float g = body.currentGravity;
        const float limit = scheme.maxFreeFallSpeed;
        // Once the fall speed has reached the limit it stays; the last step may overshoot by Gravity * dt.
        if (g > limit || limit == 0.0f) {
            g = g + scheme.Gravity * dt;
            body.currentGravity = g;
        }
        _world->Get<Position>(bird).y += g * dt;
    }
}

}  // namespace Skyvane
