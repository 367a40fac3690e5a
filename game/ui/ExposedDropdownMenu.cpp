/*
 * Passes a drop-down's choices on to a stored callback: Init fills in the options, and the
 * listener added by Start forwards each index.
 */
#include "game/ui/ExposedDropdownMenu.hpp"

#include "engine/scene/GameObject.hpp"

namespace Skyvane {

Engine::GameObject& ExposedDropdownMenu::Init(const std::string&, const std::vector<std::string>& optionNames,
                                              int selectedOption, std::function<void(int)> onChange) {
    OnChange = std::move(onChange);
    // The old options go first, so that index 0 is the first of optionNames.
    Dropdown->ClearOptions();
    Dropdown->AddOptions(optionNames);
    Dropdown->SetValue(selectedOption);
    return gameObject();
}

void ExposedDropdownMenu::Start() {
    Engine::Ref<ExposedDropdownMenu> self(this);
    Dropdown->AddListener([self](int v) {
        if (ExposedDropdownMenu* row = self.get()) row->OnValueChanged(v);
    });
}

void ExposedDropdownMenu::OnValueChanged(int value) {
    if (OnChange) OnChange(value);
}

}  // namespace Skyvane
