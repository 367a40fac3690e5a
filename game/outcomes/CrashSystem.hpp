// CrashSystem: drops a crashed bird out of the simulation and hands its body to the physics, which lets it
// fall under gravity onto the scenery. For the player's bird the follow camera lets go and stays put.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class SceneData;

class CrashSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per crashed bird: remove Position (pose sync lets go of its object), make its rigid body dynamic with
    // gravity (from the next physics step), start the landing pose, and clear the follow camera's targets
    // for the player.
    void Run() override;
    const char* Name() const override { return "CrashSystem"; }

private:
    Engine::Ecs::World* _world = nullptr;
    SceneData* _sceneData = nullptr;
    GameData* _gameData = nullptr;               // handed over with the others; the crash needs nothing of it
    Engine::Ecs::Filter* _crashed = nullptr;     // Crashed, TransformRef, Bird
};

}  // namespace Skyvane
