// CheckWinSystem: reacts to birds reaching the end of their path in this run. The player's bird asks for the
// landing at the end of the flight path and for the win (reporting it) at the end of the landing path;
// bots that arrive fade away. Runs right after path following and gravity.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;

class CheckWinSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "CheckWinSystem"; }

private:
    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _playerArrived = nullptr;  // FinishedEvent, Bird, PlayerBird
    Engine::Ecs::Filter* _botsArrived = nullptr;    // FinishedEvent, Bird, BirdAI
};

}  // namespace Skyvane
