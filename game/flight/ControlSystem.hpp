// ControlSystem: the first press in BeforeFly starts the race (a ChangeState to Fly); during Fly every new
// press gives a haptic tick, and the first level's hint (GameScreen.TutorialGO) is shown while the screen is not
// touched in the first seconds of flight and hidden otherwise, every frame.
#pragma once
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"

namespace Skyvane {

class GameData;
class SceneData;
class UI;

class ControlSystem : public Engine::Ecs::System {
public:
    // Seconds after the start of the flight during which the first level shows its hint.
    static constexpr float TutorialSeconds = 5.0f;

    void Inject(Engine::Ecs::Injector& in) override;
    // Nothing at all while the first touch or the mouse is over a UI element, so a tap on a menu button
    // never starts the flight.
    void Run() override;
    const char* Name() const override { return "ControlSystem"; }

    // Whether the first level's hint shows: level 0, screen not touched, within the first seconds of flight.
    static bool ShowsTutorial(int level, bool pressed, float secondsSinceFlyStart);

private:
    void RunFly();

    GameData* _gameData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    SceneData* _sceneData = nullptr;  // handed over like every system's; control needs nothing from it
    UI* _ui = nullptr;
};

}  // namespace Skyvane
