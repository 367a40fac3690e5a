// AnalyzeCollisionSystem: sorts each bird's latest trigger contact by the touched object's tag into a death,
// a collectible pick-up or a booster pick-up. Runs in Fly only; contacts made before wait for it.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;
class GameData;

class AnalyzeCollisionSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Per bird with a pending contact, by tag: DeathTag gives DeadEvent; Collect, for the player only, gives a
    // CollectEvent entity; BoosterTag gives SetBoosterEvent (the player's booster goes from the scene), but
    // waits while a boost runs. The contact is then dropped, except a booster contact that waits.
    void Run() override;
    const char* Name() const override { return "AnalyzeCollisionSystem"; }

private:
    // Whether the contact was handled (and may be dropped).
    bool Classify(Engine::Ecs::Entity bird);

    Configuration* _configuration = nullptr;
    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _contacts = nullptr;  // OnTriggerEnterEvent, Bird
};

}  // namespace Skyvane
