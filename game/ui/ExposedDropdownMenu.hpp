// ExposedDropdownMenu: a debug row with a drop-down of named options; once started, every choice calls
// OnChange with the chosen option's index. The row shows no name of its own.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Dropdown.hpp"

namespace Skyvane {

class ExposedDropdownMenu : public Engine::Component {
public:
    Engine::Ref<Engine::Dropdown> Dropdown;
    std::function<void(int)> OnChange;

    template <class F>
    void Reflect(F& f) {
        f("Dropdown", Dropdown);
    }

    Engine::GameObject& Init(const std::string& valueName, const std::vector<std::string>& optionNames,
                             int selectedOption, std::function<void(int)> onChange);
    void Start() override;
    void OnValueChanged(int value);
};

}  // namespace Skyvane
