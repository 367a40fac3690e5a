/*
 * Links a slider to a stored callback and a value label; Init sets the starting state and Start
 * adds the listener.
 */
#include "game/ui/ExposedValueSlider.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/ui/GeneralNumber.hpp"

namespace Skyvane {

Engine::GameObject& ExposedValueSlider::Init(const std::string& valueName, float minValue, float maxValue,
                                             float currentValue, std::function<void(float)> onChange) {
    NameLabel->SetText(valueName);
    ValueLabel->SetText(GeneralNumber(currentValue));
    // The range is set before the value, so SetValue meets the new limits and not the template's.
    Slider->minValue = minValue;
    Slider->maxValue = maxValue;
    Slider->SetValue(currentValue);
    OnChange = std::move(onChange);
    return gameObject();
}

void ExposedValueSlider::Start() {
    Engine::Ref<ExposedValueSlider> self(this);
    Slider->AddListener([self](float v) {
        if (ExposedValueSlider* row = self.get()) row->OnValueChanged(v);
    });
}

void ExposedValueSlider::OnValueChanged(float value) {
    if (OnChange) OnChange(value);
    // Shows the slider's own value, whatever the callback made of it.
    ValueLabel->SetText(GeneralNumber(value));
}

}  // namespace Skyvane
