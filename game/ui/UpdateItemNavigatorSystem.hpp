// UpdateItemNavigatorSystem: in Fly, points the item navigator from the player's bird (its object's height,
// its normalised distance) to the next collectible; entering BeforeFly switches the navigator on.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class SceneData;
class UI;

class UpdateItemNavigatorSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "UpdateItemNavigatorSystem"; }

private:
    GameData* _gameData = nullptr;
    SceneData* _sceneData = nullptr;
    UI* _ui = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;  // Bird, CurrentRelativePosition, Path, TransformRef, PlayerBird
};

}  // namespace Skyvane
