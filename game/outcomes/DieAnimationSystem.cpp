/*
 * Moves falling birds in a straight line by a fixed step per frame, with no acceleration, until
 * each is near its floor point; removing DieAnimation takes the bird out of the filter and so ends
 * its move.
 */
#include "game/outcomes/DieAnimationSystem.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void DieAnimationSystem::Inject(Engine::Ecs::Injector& in) {
    in(_sceneData);
    in(_configuration);
    _world = &in.GetWorld();
    _falling = &_world->GetFilter<Include<DieAnimation, TransformRef, Bird>>();
}

void DieAnimationSystem::Run() {
    for (Entity bird : _falling->Walk()) {
        const float step = 2.0f * std::abs(_configuration->CurrentControlConfig().Gravity) * Engine::Time::deltaTime();
        Engine::Transform& transform = *_world->Get<TransformRef>(bird).value;
        const glm::vec3 floorPoint = _world->Get<DieAnimation>(bird).floorPoint;
        const glm::vec3 position = transform.position();
        const float distance = glm::distance(position, floorPoint);
        // With Gravity -10 and a frame of 0.02 s, step is 0.4: a bird 1.4 away moves to 1.0, one
        // 0.44 away stops there without snapping. The margin also keeps the division below away
        // from a zero distance.
        if (distance < step + ArrivalMargin) {
            _world->Del<DieAnimation>(bird);
            return;
        }
        transform.SetPosition(position + (floorPoint - position) / distance * step);
    }
}

}  // namespace Skyvane
