// UpdateProgressBarSystem: while the race is in Fly, the progress bar follows the player's bird
// (distance from the start over the path's length). In every other state the bar keeps its value.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class SceneData;
class UI;

class UpdateProgressBarSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "UpdateProgressBarSystem"; }

private:
    GameData* _gameData = nullptr;
    SceneData* _sceneData = nullptr;
    UI* _ui = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;  // Bird, CurrentRelativePosition, Path, PlayerBird
};

}  // namespace Skyvane
