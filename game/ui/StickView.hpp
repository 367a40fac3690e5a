// StickView: the on-screen vertical joystick, held by the UI root as UI.Stick.
// JoystickSystem shows it at the finger (dynamic joystick), feeds it the deflection and hides it when the touch ends.
#pragma once
#include <glm/vec2.hpp>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane {

class StickView : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Slider;        // shows the deflection, -1 .. 1
    Engine::Ref<Engine::UiRect> RectTransform;  // the widget's own rectangle
    // Where the widget is laid out (its anchored position); ResetPosToDefault puts it back there.
    glm::vec2 defaultPos{0.0f, 0.0f};

    template <class F>
    void Reflect(F& f) {
        f("Slider", Slider);
        f("RectTransform", RectTransform);
        f("defaultPos", defaultPos);
    }

    // Makes the slider Configuration.JoystickSize of the screen's height tall (in screen pixels), width kept.
    void Init();
    // Switches the widget on, sizes it and centres it on a screen point.
    void Show(glm::vec2 touchPos);
    void Hide();
    void UpdateValue(float value);
    void ResetPosToDefault();

    // Makes the widget's pictures transparent to the pointer. A widget laid out without RectTransform takes
    // its own rectangle and records where it sits.
    void Awake() override;
    // One frame after the widget first becomes active: hidden for a dynamic joystick, sized for a fixed one.
    void Start() override;

private:
    Engine::Routine StartUp();
};

}  // namespace Skyvane
