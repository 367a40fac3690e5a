#include "engine/ui/Button.hpp"

#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

void Button::Invoke() {
    // Copies: a listener may add listeners or destroy this button.
    const auto listeners = onClick;
    const auto calls = onClickCalls;
    auto keepAlive = shared_from_this();  // a listener may destroy this button at once
    for (const auto& listener : listeners)
        if (listener) SceneManager::SafeCall(*this, "onClick", listener);
    for (const UiCall& call : calls) SceneManager::SafeCall(*this, "onClick", [&] { UiMethods::Invoke(call); });
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!IsInteractable()) return;
    if (onAnyClick) SceneManager::SafeCall(*this, "onAnyClick", onAnyClick);
    Invoke();
}

}  // namespace Skyvane::Engine
