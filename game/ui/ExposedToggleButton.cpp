/*
 * Links a toggle to a stored callback: Init sets the label and state, and the listener added by
 * Start forwards each flip.
 */
#include "game/ui/ExposedToggleButton.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

Engine::GameObject& ExposedToggleButton::Init(const std::string& valueName, bool currentValue,
                                              std::function<void(bool)> onChange) {
    Label->SetText(valueName);
    OnChange = std::move(onChange);
    Toggle->SetIsOn(currentValue);
    return gameObject();
}

void ExposedToggleButton::Start() {
    Engine::Ref<ExposedToggleButton> self(this);
    Toggle->AddListener([self](bool v) {
        if (ExposedToggleButton* row = self.get()) row->OnValueChanged(v);
    });
}

void ExposedToggleButton::OnValueChanged(bool value) {
    // An empty OnChange is skipped, because calling an empty std::function throws.
    if (OnChange) OnChange(value);
}

}  // namespace Skyvane
