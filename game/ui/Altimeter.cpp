/*
 * Reads the item slider's handle once at start, so later resizing is not tracked.
 */
#include "game/ui/Altimeter.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane {

void Altimeter::Start() {
    // Without a slider or handle, the cached fields keep their defaults.
    if (!ItemSlider) return;
    Engine::UiRect* handle = ItemSlider->handleRect.get();
    if (!handle) return;
    ItemSliderHandle = &handle->gameObject();
    itemSliderHandleImage = handle->gameObject().GetComponent<Engine::Image>();
    ItemSliderHandleSize = handle->size();
}

}  // namespace Skyvane
