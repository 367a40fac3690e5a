// Selectable: base of the widgets the player presses (Button, Toggle, Slider, Dropdown): interactable flag and colour tint.
// The target graphic (default: the Graphic on the same object) is tinted normal, pressed or disabled.
#pragma once

#include <glm/vec4.hpp>

#include "engine/scene/Component.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"

namespace Skyvane::Engine {

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledColor{0.65f, 0.65f, 0.65f, 0.7f};

    template <class F>
    void ReflectSelectable(F& f) {
        f("interactable", interactable);
        f("targetGraphic", targetGraphic);
        f("normalColor", normalColor);
        f("pressedColor", pressedColor);
        f("disabledColor", disabledColor);
    }

    // Own flag, active and enabled, and no CanvasGroup above switching interaction off.
    bool IsInteractable() const;
    bool isPressed() const { return _pressed; }

    void Awake() override;
    void Update() override { ApplyTint(); }
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;

protected:
    void ApplyTint();

private:
    bool _pressed = false;
};

}  // namespace Skyvane::Engine
