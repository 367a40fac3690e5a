#include "game/ui/StickView.hpp"

#include <stdexcept>

#include "engine/core/Services.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Input.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/core/Configuration.hpp"

namespace Skyvane {
namespace {
Configuration& RegisteredConfiguration() {
    auto configuration = Engine::Services::Get<Configuration>();
    if (!configuration) throw std::logic_error("StickView: no Configuration is registered");
    return *configuration;
}
}  // namespace

void StickView::Awake() {
    // The joystick only shows the finger's deflection. Were its pictures hit by the pointer, the touch that
    // steers would count as a press on the UI (and the controls would ignore it), and the slider would
    // follow the finger by itself.
    for (Engine::Graphic* graphic : gameObject().GetComponentsInChildren<Engine::Graphic>(true))
        graphic->raycastTarget = false;
    if (RectTransform.wasSet()) return;
    if (Engine::UiRect* own = gameObject().GetComponent<Engine::UiRect>()) {
        RectTransform = own;
        defaultPos = own->anchoredPosition;
    }
}

void StickView::Start() { StartRoutine(StartUp()); }

Engine::Routine StickView::StartUp() {
    co_await Engine::NextFrame{};
    if (RegisteredConfiguration().IsJoystickDynamic) Hide();
    else Init();
}

void StickView::Init() {
    Engine::UiRect* found = Slider->gameObject().GetComponent<Engine::UiRect>();
    if (!found) throw std::logic_error("StickView: the slider has no UiRect");
    Engine::UiRect& rect = *found;
    const float pixels = RegisteredConfiguration().JoystickSize * static_cast<float>(Engine::Display::height());
    // Layout units to screen pixels: the canvas scale and any scale on the widget or above it.
    const float pixelsPerUnit = rect.scaleFactor() * rect.frame().scale.y;
    rect.SetSizeWithCurrentAnchors(Engine::UiRect::Axis::Vertical, pixels / pixelsPerUnit);
}

void StickView::Show(glm::vec2 touchPos) {
    gameObject().SetActive(true);
    Init();
    RectTransform->SetScreenPosition(touchPos);
}

void StickView::Hide() { gameObject().SetActive(false); }

void StickView::UpdateValue(float value) { Slider->SetValue(value); }

void StickView::ResetPosToDefault() { RectTransform->anchoredPosition = defaultPos; }

}  // namespace Skyvane
