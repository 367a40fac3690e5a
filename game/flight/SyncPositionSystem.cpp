#include "game/flight/SyncPositionSystem.hpp"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/scene/Time.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

namespace {
// A displacement this short has no direction.
constexpr float MinDirectionLength = 0.00001f;

glm::vec3 UnitOrZero(const glm::vec3& v) {
    const float length = glm::length(v);
    return length > MinDirectionLength ? v / length : glm::vec3(0.0f);
}
}  // namespace

void SyncPositionSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_configuration);
    _world = &in.GetWorld();
    _birds = &_world->GetFilter<Include<TransformRef, Position, AngularData>>();
}

void SyncPositionSystem::Run() {
    const float dt = Engine::Time::deltaTime();
    const float damp = _configuration->BirdDirectionDamp;
    for (Entity bird : _birds->Walk()) {
        Position& position = _world->Get<Position>(bird);
        Engine::Transform& transform = *_world->Get<TransformRef>(bird).value;

        // The ceiling and gravity of this frame reach the shown position.
        position.value.y = position.y;
        const glm::vec3 displacement = position.value - transform.position();

        // The facing eases towards the direction of travel; it is the only state kept between frames.
        const glm::vec3 forward = transform.forward();
        const glm::vec3 turned = forward + (UnitOrZero(displacement) - forward) * dt * damp;
        // A facing that eases to nothing (standing still with dt * damp = 1) keeps the old heading.
        if (glm::dot(turned, turned) > 1e-12f)
            transform.SetRotation(Engine::Transform::LookRotation(turned, glm::vec3(0.0f, 1.0f, 0.0f)));

        const float sideways = transform.InverseTransformDirection(displacement).x;
        _world->Get<AngularData>(bird).newValue = std::clamp(sideways * SidewaysGain, -0.5f, 0.5f) + 0.5f;

        transform.SetPosition(position.value);
    }
}

}  // namespace Skyvane
