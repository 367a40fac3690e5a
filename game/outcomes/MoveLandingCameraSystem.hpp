// MoveLandingCameraSystem: keeps the landing camera's dolly in step with the bird on its landing path: the
// share of the landing path travelled is the share of the camera's track. Last of the race's systems.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class SceneData;

class MoveLandingCameraSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // LandingCamera's path position = DistanceFromStart / Path.Length (1, the end, for a landing path of no
    // length).
    void Run() override;
    const char* Name() const override { return "MoveLandingCameraSystem"; }

private:
    Engine::Ecs::World* _world = nullptr;
    GameData* _gameData = nullptr;             // handed over with the others; the camera needs nothing of it
    SceneData* _sceneData = nullptr;
    Engine::Ecs::Filter* _landing = nullptr;   // CurrentRelativePosition, Path, LandingComponent
};

}  // namespace Skyvane
