// JoystickSystem: reads the first touch of the screen as a vertical joystick during Fly and writes its
// deflection into JoystickInput.input (-1 .. 1). Full deflection is half the widget's height from the anchor.
#pragma once
#include <glm/vec2.hpp>

#include "engine/ecs/System.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane {

class Configuration;
class GameData;
class JoystickInput;
class UI;

class JoystickSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Began: anchor at the finger (dynamic joystick, widget shown there) or at the widget (fixed joystick).
    // Moved: input from the vertical distance to the anchor. Ended: input 0 (dynamic: widget hidden).
    // Stationary and Canceled, no touch, or another state: input keeps its value.
    void Run() override;
    const char* Name() const override { return "JoystickSystem"; }

private:
    // Anchors the joystick for a touch at touchPosition: there (dynamic, the stick shown) or at the widget (static).
    void Anchor(glm::vec2 touchPosition);
    void SetAnchor(glm::vec2 pos);
    void ClearInput();
    // The mouse as a touch (Began on the press, Moved while held, Ended on the release, else Canceled).
    // Run reads the touch screen only; on desktop the platform reports the mouse as a touch already.
    static Engine::Touch ConvertMouseToTouch();

    Configuration* _configuration = nullptr;
    JoystickInput* _joystick = nullptr;
    UI* _ui = nullptr;
    GameData* _gameData = nullptr;
};

}  // namespace Skyvane
