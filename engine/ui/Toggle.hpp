// Toggle: an on/off switch flipped by a click; its graphic (a check mark) shows while on.
// toggle.onValueChanged.push_back([](bool on){ ... }); SetIsOn(v) notifies on a change, SetIsOnWithoutNotify does not.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.hpp"

namespace Skyvane::Engine {

class Toggle : public Selectable {
public:
    bool isOn = false;
    // Shown while on, hidden while off.
    Ref<Graphic> graphic;
    std::vector<std::function<void(bool)>> onValueChanged;

    template <class F>
    void Reflect(F& f) {
        ReflectSelectable(f);
        f("isOn", isOn);
        f("graphic", graphic);
    }

    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void AddListener(std::function<void(bool)> listener) { onValueChanged.push_back(std::move(listener)); }

    void Awake() override;
    void OnPointerClick(const PointerEventData& event) override;

private:
    void UpdateGraphic();
};

}  // namespace Skyvane::Engine
