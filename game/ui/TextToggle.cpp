/*
 * Applies a write in a fixed order: objects, listeners, stored value.
 */
#include "game/ui/TextToggle.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

void TextToggle::SetIsOn(bool v) {
    if (Active) Active->SetActive(v);
    if (NotActive) NotActive->SetActive(!v);
    // Iterates over a copy, so a listener may edit Changed during the loop.
    const auto listeners = Changed;
    for (const auto& listener : listeners)
        if (listener) listener(v);
    _isOn = v;
}

}  // namespace Skyvane
