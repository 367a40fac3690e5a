/*
 * Keeps a number within its limits and mirrors it in the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track, then a value, and goes through SetValue, which stores it,
 * moves the visuals and tells the listeners. Awake and SetValueWithoutNotify take the same path
 * without the listeners.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

float Slider::Clamped(float v) const {
    // Sorted because minValue may be the larger one, and std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Also works with swapped limits: from 10 to 0, the value 8 gives -2 / -10 = 0.2.
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamped(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Clamped(v);
    if (next == value) {
        // The visuals still need a refresh, as SetRange may have moved the limits around an
        // unchanged value.
        UpdateVisuals();
        return;
    }
    SetValueWithoutNotify(next);
    // Iterating over a copy lets a listener add or remove listeners without breaking the loop.
    const auto listeners = onValueChanged;
    for (const auto& listener : listeners)
        if (listener) SceneManager::SafeCall(*this, "onValueChanged", [&] { listener(next); });
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value);
}

void Slider::Awake() {
    Selectable::Awake();
    SetValueWithoutNotify(value);
}

void Slider::UpdateVisuals() {
    const int axis = vertical() ? 1 : 0;
    const float n = normalizedValue();
    if (UiRect* fill = fillRect.get()) {
        // At n = 0.25 a reversed slider fills from 0.75 to 1 and its handle sits at 0.75;
        // otherwise the fill spans 0 to 0.25.
        fill->anchorMin[axis] = reversed() ? 1.0f - n : 0.0f;
        fill->anchorMax[axis] = reversed() ? 1.0f : n;
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = reversed() ? 1.0f - n : n;
        handle->anchorMin[axis] = handle->anchorMax[axis] = at;
    }
}

void Slider::SetFromPointer(glm::vec2 screenPoint) {
    // The track: the handle's parent, else the fill's parent, else the slider itself.
    const UiRect* track = nullptr;
    if (const UiRect* h = handleRect.get()) track = h->parentRect();
    if (!track)
        if (const UiRect* f = fillRect.get()) track = f->parentRect();
    if (!track) track = gameObject().GetComponent<UiRect>();
    if (!track) return;
    const ScreenRect r = track->screenRect();
    const int axis = vertical() ? 1 : 0;
    const float length = r.size()[axis];
    // A track without length would cause a division by zero, so the value is left alone.
    if (length <= 0) return;
    float n = std::clamp((screenPoint[axis] - r.min[axis]) / length, 0.0f, 1.0f);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const PointerEventData& event) {
    Selectable::OnPointerDown(event);
    if (IsInteractable()) SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) SetFromPointer(event.position);
}

}  // namespace Skyvane::Engine
