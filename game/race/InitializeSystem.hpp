// InitializeSystem: level set-up, run once when the schedule initialises: resets the screens, restores the
// player's progress, places the follow camera and asks for the player's bird and the state BeforeFly.
#pragma once
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;
class GameData;
class SceneData;
class UI;

class InitializeSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Init() override;
    bool HasRun() const override { return false; }
    const char* Name() const override { return "InitializeSystem"; }

private:
    SceneData* _sceneData = nullptr;
    Configuration* _configuration = nullptr;
    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    UI* _ui = nullptr;
};

}  // namespace Skyvane
