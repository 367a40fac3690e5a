/*
 * Turns a click into calls, code listeners first and scene-file actions second, when the object's
 * CanvasGroup effect is interactable.
 */
#include "engine/ui/TapTarget.hpp"

#include "engine/scene/SceneManager.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace Skyvane::Engine {

void TapTarget::Invoke() {
    // Both lists are copied, so a listener may add or clear listeners without upsetting the loops.
    const auto listeners = onTap;
    const auto calls = onTapCalls;
    auto keepAlive = shared_from_this();  // a listener may destroy this target at once
    for (const auto& listener : listeners)
        if (listener) SceneManager::SafeCall(*this, "onTap", listener);
    for (const UiCall& call : calls) SceneManager::SafeCall(*this, "onTap", [&] { UiMethods::Invoke(call); });
}

void TapTarget::OnPointerClick(const PointerEventData&) {
    if (CanvasGroup::EffectOn(gameObject()).interactable) Invoke();
}

}  // namespace Skyvane::Engine
