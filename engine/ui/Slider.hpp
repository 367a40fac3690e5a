// Slider: a value between minValue and maxValue shown by a fill and a handle, set by pressing or dragging along it.
// slider.SetValue(v) clamps (and rounds with wholeNumbers) and notifies onValueChanged on a change.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    // Stretched from the start of the track to the value.
    Ref<UiRect> fillRect;
    // Placed at the value; its parent is the track the pointer is measured along.
    Ref<UiRect> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    template <class F>
    void Reflect(F& f) {
        ReflectSelectable(f);
        f("minValue", minValue);
        f("maxValue", maxValue);
        f("value", value);
        f("wholeNumbers", wholeNumbers);
        f("direction", direction);
        f("fillRect", fillRect);
        f("handleRect", handleRect);
    }

    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // New limits; the value is clamped into them (notifying if it changes).
    void SetRange(float min, float max);
    // The value as a fraction of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }
    void AddListener(std::function<void(float)> listener) { onValueChanged.push_back(std::move(listener)); }

    void Awake() override;
    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

    // Moves fill and handle to the current value.
    void UpdateVisuals();

private:
    float Clamped(float v) const;
    void SetFromPointer(glm::vec2 screenPoint);
    bool vertical() const { return direction == Direction::BottomToTop || direction == Direction::TopToBottom; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
};

}  // namespace Skyvane::Engine
