// TextToggle: a two-state switch that shows one object when on and another when off (the sound switch).
// Writing IsOn always raises Changed, even with the same value; listeners still read the old value meanwhile.
#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane {

class TextToggle : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> Active;     // shown while on
    Engine::Ref<Engine::GameObject> NotActive;  // shown while off
    // Raised on every write of IsOn with the written value.
    std::vector<std::function<void(bool)>> Changed;

    template <class F>
    void Reflect(F& f) {
        f("Active", Active);
        f("NotActive", NotActive);
    }

    bool IsOn() const { return _isOn; }
    // Shows Active or NotActive, raises Changed(v), and only then stores v.
    void SetIsOn(bool v);
    // Writes the opposite of the current state: what the switch's tap area in the scene calls.
    void Flip() { SetIsOn(!_isOn); }

private:
    bool _isOn = false;
};

}  // namespace Skyvane
