// DieAnimationSystem: moves a bird with DieAnimation straight towards its floor point at twice the control
// scheme's gravity, and stops it once it is within one step plus 0.05 of it. Nothing in the race adds
// DieAnimation yet, so in a race it stays idle.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;
class SceneData;

class DieAnimationSystem : public Engine::Ecs::System {
public:
    // Distance to the floor point, beyond the frame's step, at which the move ends.
    static constexpr float ArrivalMargin = 0.05f;

    void Inject(Engine::Ecs::Injector& in) override;
    // step = 2 |Gravity| dt. The first bird close enough loses DieAnimation and ends the run of the system;
    // birds after it in the filter move in the next frame.
    void Run() override;
    const char* Name() const override { return "DieAnimationSystem"; }

private:
    Engine::Ecs::World* _world = nullptr;
    SceneData* _sceneData = nullptr;          // handed over with the others; the move needs nothing of it
    Configuration* _configuration = nullptr;
    Engine::Ecs::Filter* _falling = nullptr;  // DieAnimation, TransformRef, Bird
};

}  // namespace Skyvane
