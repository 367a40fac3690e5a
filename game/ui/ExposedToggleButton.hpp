// ExposedToggleButton: a debug row with a name and an on/off toggle; once started, every flip calls OnChange.
#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"

namespace Skyvane {

class ExposedToggleButton : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::Toggle> Toggle;
    std::function<void(bool)> OnChange;

    template <class F>
    void Reflect(F& f) {
        f("Label", Label);
        f("Toggle", Toggle);
    }

    Engine::GameObject& Init(const std::string& valueName, bool currentValue, std::function<void(bool)> onChange);
    void Start() override;
    void OnValueChanged(bool value);
};

}  // namespace Skyvane
