/*
 * Tracks whether a press is held and turns that, with the interactable state, into the target
 * graphic's tint. Awake fills in a missing target, pointer events change the pressed flag, and
 * Update reapplies the tint, so a change of interactable or of a CanvasGroup shows without a call.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Skyvane::Engine {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectOn(gameObject()).interactable;
}

void Selectable::Awake() {
    if (!targetGraphic.wasSet())
        if (Graphic* g = gameObject().GetComponent<Graphic>()) targetGraphic = Ref<Graphic>(g);
    ApplyTint();
}

void Selectable::OnDisable() {
    _pressed = false;
    // Written directly, since ApplyTint picks disabledColor for a component that is not active and
    // enabled.
    if (Graphic* g = targetGraphic.get()) g->tint = normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _pressed = IsInteractable();
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    g->tint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

}  // namespace Skyvane::Engine
