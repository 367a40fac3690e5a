// MoveSystem: advances every flying bird along its sampled path each frame and notices arrival at its end.
// Runs after InputSystem (vertical speed) and before the ceiling, gravity, win check and pose sync.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class Configuration;

class MoveSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // One step per bird: the frame's travel D = dt * forward is split between the vertical step (held to
    // +-D) and the step along the polyline; passing the last point ends the path (Finished, FinishedEvent).
    void Run() override;
    const char* Name() const override { return "MoveSystem"; }

private:
    void Move(Engine::Ecs::Entity bird, float dt);

    GameData* _gameData = nullptr;
    Configuration* _configuration = nullptr;  // handed over like every system's; movement needs nothing from it
    Engine::Ecs::World* _world = nullptr;
    // Speed, Position, Path and CurrentRelativePosition, without Finished.
    Engine::Ecs::Filter* _birds = nullptr;
};

}  // namespace Skyvane
