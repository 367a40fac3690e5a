// OpenHyperlinks: opens the link of its label that the player taps, in the browser. Only http and https
// addresses are opened; a tap beside the links, or on a link of any other kind, opens nothing.
#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/Text.hpp"

namespace Skyvane {

class OpenHyperlinks : public Engine::Component, public Engine::PointerHandler {
public:
    Engine::Ref<Engine::Text> Label;  // the text with <link="address">...</link> markup

    template <class F>
    void Reflect(F& f) {
        f("Label", Label);
    }

    // The label must catch the pointer for the taps to reach this component.
    void Awake() override;
    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace Skyvane
