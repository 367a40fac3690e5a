// ChangeStateSystem: the race's state machine, the only writer of GameData.State. Applies every pending
// ChangeState request in order, performing the entry actions of each new state, and removes the request.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"
#include "game/core/GameState.hpp"

namespace Skyvane {

class Configuration;
class GameData;
class SceneData;
class UI;

class ChangeStateSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "ChangeStateSystem"; }

    // The state's name as the enumeration spells it ("FinishAnimation"); "" for a value outside it.
    static const char* StateName(GameState state);
    // How long a new egg takes to hatch: 24 hours, or 30 seconds in a development build.
    static double EggHatchSeconds();

private:
    void Enter(GameState state);
    void EnterBeforeFly();
    void EnterFly();
    void EnterDead();
    void EnterFinishAnimation();
    void EnterWin();

    GameData* _gameData = nullptr;
    SceneData* _sceneData = nullptr;
    Configuration* _configuration = nullptr;
    UI* _ui = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;  // ChangeState
    Engine::Ecs::Filter* _players = nullptr;   // Bird, PlayerBird
};

}  // namespace Skyvane
