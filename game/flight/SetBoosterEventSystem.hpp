// SetBoosterEventSystem: starts a boost on every bird that asked for one (SetBoosterEvent, added when a bird
// touches a booster). Runs after the contact sorting and before BoosterSystem, so the boost applies at once.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;

class SetBoosterEventSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per bird: Booster gets the configuration's boosterTime and boosterMultiplier and remembers the bird's
    // forward speed to restore later; the request is removed. A boost still on the bird is restarted and keeps
    // the unboosted speed it remembered, so boosts never compound.
    void Run() override;
    const char* Name() const override { return "SetBoosterEventSystem"; }

private:
    Configuration* _configuration = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;  // Speed and SetBoosterEvent
};

}  // namespace Skyvane
