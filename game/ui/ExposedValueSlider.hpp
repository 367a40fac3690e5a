// ExposedValueSlider: a debug row with a name, a slider and the value it shows. Init fills it; once the row has
// started, every move of the slider calls OnChange and then rewrites the value label.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace Skyvane {

class ExposedValueSlider : public Engine::Component {
public:
    Engine::Ref<Engine::Slider> Slider;
    Engine::Ref<Engine::Text> NameLabel;
    Engine::Ref<Engine::Text> ValueLabel;
    std::function<void(float)> OnChange;

    template <class F>
    void Reflect(F& f) {
        f("Slider", Slider);
        f("NameLabel", NameLabel);
        f("ValueLabel", ValueLabel);
    }

    // Names the row, sets the range and the value (a value outside the range shows as given, the handle at
    // the nearest end) and keeps onChange. Returns the row's object.
    Engine::GameObject& Init(const std::string& valueName, float minValue, float maxValue, float currentValue,
                             std::function<void(float)> onChange);
    void Start() override;
    void OnValueChanged(float value);
};

}  // namespace Skyvane
