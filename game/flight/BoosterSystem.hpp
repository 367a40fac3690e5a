// BoosterSystem: runs every boost: the bird flies at its own speed times the factor while time is left, and
// at its own speed again in the frame after the time has run out, when the boost goes from the bird.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class BoosterSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per boosted bird: time > 0: forward = defaultSpeed * multiplier, then time -= dt; otherwise forward =
    // defaultSpeed and Booster is removed. A boost of T seconds thus lasts about T / dt frames.
    void Run() override;
    const char* Name() const override { return "BoosterSystem"; }

private:
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _boosted = nullptr;  // Speed and Booster
};

}  // namespace Skyvane
