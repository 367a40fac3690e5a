// Dropdown: shows the chosen option in its caption; a click opens a list of every option, a click on one chooses it.
// ClearOptions(); AddOptions({"Tap", "Joystick"}); SetValue(1) notifies onValueChanged; a tap outside the list closes it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"

namespace Skyvane::Engine {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    int value = 0;
    // Shows the chosen option's text.
    Ref<Text> captionText;
    std::vector<std::function<void(int)>> onValueChanged;

    // Look of the opened list, layout units and colours.
    float itemHeight = 110.0f;
    float fontSize = 44.0f;
    float cornerRadius = 18.0f;
    glm::vec4 listColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 itemColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 selectedItemColor{0.85f, 0.93f, 1.0f, 1.0f};
    glm::vec4 itemTextColor{0.15f, 0.2f, 0.3f, 1.0f};
    glm::vec4 blockerColor{0.0f, 0.0f, 0.0f, 0.3f};

    template <class F>
    void Reflect(F& f) {
        ReflectSelectable(f);
        f("options", options);
        f("value", value);
        f("captionText", captionText);
        f("itemHeight", itemHeight);
        f("fontSize", fontSize);
        f("cornerRadius", cornerRadius);
        f("listColor", listColor);
        f("itemColor", itemColor);
        f("selectedItemColor", selectedItemColor);
        f("itemTextColor", itemTextColor);
        f("blockerColor", blockerColor);
    }

    void ClearOptions();
    void AddOptions(const std::vector<std::string>& names);
    // Chooses an option (clamped into the list) and notifies on a change.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddListener(std::function<void(int)> listener) { onValueChanged.push_back(std::move(listener)); }
    // Writes the chosen option into captionText.
    void RefreshShownValue();

    // Opens / closes the list (the list lives on the canvas, above everything else there).
    void Show();
    void Hide();
    bool isExpanded() const { return _list.alive(); }
    // The opened list's object, or nullptr.
    GameObject* listObject() const { return _list.get(); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    int Clamped(int index) const;
    Ref<GameObject> _list;
};

}  // namespace Skyvane::Engine
