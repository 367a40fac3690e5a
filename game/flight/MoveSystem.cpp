#include "game/flight/MoveSystem.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Exclude;
using Engine::Ecs::Include;

void MoveSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_configuration);
    _world = &in.GetWorld();
    _birds = &_world->GetFilter<Include<Speed, Position, Path, CurrentRelativePosition>, Exclude<Finished>>();
}

void MoveSystem::Run() {
    if (!_gameData) throw std::logic_error("MoveSystem was given no GameData");
    const float dt = Engine::Time::deltaTime();
    for (Entity bird : _birds->Walk()) Move(bird, dt);
}

void MoveSystem::Move(Entity bird, float dt) {
    const Speed& speed = _world->Get<Speed>(bird);
    Position& position = _world->Get<Position>(bird);
    const Path& path = _world->Get<Path>(bird);
    CurrentRelativePosition& at = _world->Get<CurrentRelativePosition>(bird);
    const auto& points = path.Points;
    const int32_t count = static_cast<int32_t>(points.size());

    const float h0 = at.Point.y;

    // The bird covers D in total; whatever it climbs or dives is taken from its progress along the path.
    const float travel = dt * speed.forward;
    float vertical = speed.vertical * dt;
    if (vertical < -travel) vertical = -travel;
    else if (vertical > travel) vertical = travel;
    float step = std::sqrt(travel * travel - vertical * vertical);

    // A bird in the filter always has a point ahead of it; anything else is a programming error.
    if (at.Index < 0 || at.Index >= count - 1)
        throw std::out_of_range("bird at path index " + std::to_string(at.Index) + " of " + std::to_string(count) +
                                " points has no point ahead");
    float gap = glm::distance(at.Point, points[at.Index + 1]);

    bool arrived = gap < step && at.Index == count - 2;
    while (!arrived) {
        if (step < gap) {
            // Partial step inside the current segment; a zero-length segment never gets here (step >= 0 = gap).
            const glm::vec3 segment = points[at.Index + 1] - points[at.Index];
            const float length = glm::length(segment);
            if (length > 0.0f) at.Point += step * (segment / length);
            at.DistanceFromStart += step;
            position.value.x = at.Point.x;
            position.value.z = at.Point.z;
            position.y += vertical;
            position.value.y = position.y;
            break;
        }
        at.DistanceFromStart += gap;
        at.Index += 1;
        at.Point = points[at.Index];
        if (at.Index == count - 1) {
            arrived = true;
            break;
        }
        step -= gap;
        gap = glm::distance(points[at.Index], points[at.Index + 1]);
    }

    if (arrived) {
        // The rest of the step is dropped and the bird keeps last frame's position.
        at.Point = points.back();
        at.DistanceFromStart = path.Length;
        at.Index = count - 1;
        _world->Get<Finished>(bird);
        _world->Get<FinishedEvent>(bird);
    }

    // Landing: the player's height follows the landing path one frame behind.
    if (_gameData->State == GameState::FinishAnimation && _world->Has<PlayerBird>(bird)) position.y = h0;
}

}  // namespace Skyvane
