// GravitySystem: a bird carrying GravityBody (no steering input) falls with growing speed up to the
// scheme's terminal speed. It ignores the game state: whatever still has GravityBody keeps falling.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;

class GravitySystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per bird: while the fall speed is above the limit (or there is none) it grows by Gravity * dt;
    // then the height moves by fall speed * dt. Gravity and the limit are read afresh every frame.
    void Run() override;
    const char* Name() const override { return "GravitySystem"; }

private:
    Configuration* _configuration = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _bodies = nullptr;  // Position and GravityBody
};

}  // namespace Skyvane
