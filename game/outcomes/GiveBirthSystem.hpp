// GiveBirthSystem: hatches the ripe egg when the menu's hatch button asked for it (a GiveBirthEvent): the egg is
// deleted, a random skin not yet owned is chosen and granted on the skin screen. One press hatches one egg.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class Configuration;
class UI;

class GiveBirthSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // With every skin already owned (the skin list changed since the egg was laid) the egg is still used up
    // and the skin screen opens, but nothing is granted: the collection only ever receives real skins.
    void Run() override;
    const char* Name() const override { return "GiveBirthSystem"; }

private:
    UI* _ui = nullptr;
    GameData* _gameData = nullptr;
    Configuration* _configuration = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;  // GiveBirthEvent
};

}  // namespace Skyvane
