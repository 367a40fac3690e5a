// BirdAngularRunSystem: smooths each bird's sideways measure and hands it to the bird's view, which leans
// the model and feeds the animation. Runs after SyncPositionSystem, which writes this frame's raw measure.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;

class BirdAngularRunSystem : public Engine::Ecs::System {
public:
    // currentValue follows newValue at this rate per second.
    static constexpr float SmoothingRate = 10.0f;

    void Inject(Engine::Ecs::Injector& in) override;
    // currentValue eases towards newValue, newValue goes back to neutral 0.5, and the view gets currentValue.
    void Run() override;
    const char* Name() const override { return "BirdAngularRunSystem"; }

private:
    GameData* _gameData = nullptr;  // handed over like every system's; the lean needs nothing from it
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _birds = nullptr;  // AngularData and Bird
};

}  // namespace Skyvane
