// AnalyzeCollectObjectSystem: counts each collectible the player touched this run and takes it from the scene.
// Runs in every state, after DeathSystem; the CollectEvent entities go with the one-frame removal.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;

class AnalyzeCollectObjectSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per CollectEvent: adds the Amount of the CollectibleView on the touched object or its nearest parent
    // with one (1 when there is none), marks it taken, and destroys the touched object.
    void Run() override;
    const char* Name() const override { return "AnalyzeCollectObjectSystem"; }

private:
    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _pickUps = nullptr;  // CollectEvent
};

}  // namespace Skyvane
