// ClampBorderSystem: keeps every bird below the ceiling, which lies SceneData.maxHeight above the path.
// Runs right after MoveSystem; the ceiling follows the path up and down, and there is no floor.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class SceneData;

class ClampBorderSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Position.y = min(Position.y, Point.y + maxHeight): a bird above the ceiling is put on it at once.
    void Run() override;
    const char* Name() const override { return "ClampBorderSystem"; }

private:
    SceneData* _sceneData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _birds = nullptr;  // Position and CurrentRelativePosition
};

}  // namespace Skyvane
