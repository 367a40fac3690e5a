// InputSystem: turns each bird's MoveInput into a vertical speed, an animation and gravity on or off.
// In Fly only. The player's MoveInput comes from the joystick; the bots' from AISystem, which runs before.
#pragma once
#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class Configuration;
class GameData;
class JoystickInput;
class SceneData;

class InputSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Input 0: no vertical speed, glide, gravity on. Above 0: climb at input * upSpeed while below
    // SceneData.maxHeight (at or above it the speed and animation stay), gravity off. Below 0: glide,
    // dive at downSpeed * input, gravity off.
    void Run() override;
    const char* Name() const override { return "InputSystem"; }

private:
    // Adds GravityBody if missing; a present one keeps its fall speed.
    void SetGravity(Engine::Ecs::Entity entity);
    // Removes GravityBody if present.
    void UnsetGravity(Engine::Ecs::Entity entity);
    void Steer(Engine::Ecs::Entity bird);

    Configuration* _configuration = nullptr;  // handed over like every system's; steering needs nothing from it
    SceneData* _sceneData = nullptr;
    JoystickInput* _joystick = nullptr;
    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _players = nullptr;  // Bird, MoveInput and PlayerBird
    Engine::Ecs::Filter* _birds = nullptr;    // Bird, MoveInput and Position: player and bots
};

}  // namespace Skyvane
