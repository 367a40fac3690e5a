// Screen: base of every screen of the UI root. Show(true/false) switches the screen's object on or off;
// screens with fades or content override it.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace Skyvane {

class Screen : public Engine::Component {
public:
    virtual void Show(bool state) { gameObject().SetActive(state); }
};

}  // namespace Skyvane
