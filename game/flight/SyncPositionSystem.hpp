// SyncPositionSystem: moves each bird's scene object to its simulated position, turns it smoothly towards
// its direction of travel and measures the frame's sideways motion for the bird's lean (AngularData.newValue).
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;
class GameData;

class SyncPositionSystem : public Engine::Ecs::System {
public:
    // Sideways motion in one frame times this, clamped to +-0.5, around the neutral 0.5:
    // 0.025 units or more to the bird's right give 1, as much to its left gives 0.
    static constexpr float SidewaysGain = 20.0f;

    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "SyncPositionSystem"; }

private:
    GameData* _gameData = nullptr;  // handed over like every system's; the pose needs nothing from it
    Configuration* _configuration = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _birds = nullptr;  // TransformRef, Position and AngularData
};

}  // namespace Skyvane
