// DeathSystem: what a deadly touch means. Every dying bird is marked Dead; dying bots leave the race and fade
// away at once; a dying player asks the state machine for Dead (applied in its next run).
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;

class DeathSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "DeathSystem"; }

private:
    GameData* _gameData = nullptr;                // for the race time of the trace line; may be absent
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _dying = nullptr;        // DeadEvent, Bird
    Engine::Ecs::Filter* _dyingBots = nullptr;    // DeadEvent, Bird, BirdAI
    Engine::Ecs::Filter* _dyingPlayer = nullptr;  // DeadEvent, Bird, PlayerBird
};

}  // namespace Skyvane
