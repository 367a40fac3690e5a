/*
 * Flips a switch on clicks while it is interactable, keeps its graphic enabled exactly when isOn
 * is set through these methods, and notifies listeners only of real changes.
 */
#include "engine/ui/Toggle.hpp"

#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

void Toggle::Awake() {
    Selectable::Awake();
    UpdateGraphic();
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    UpdateGraphic();
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    SetIsOnWithoutNotify(value);
    // Copied so a listener may alter the list while it runs.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners)
        if (listener) SceneManager::SafeCall(*this, "onValueChanged", [&] { listener(value); });
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn);
}

}  // namespace Skyvane::Engine
