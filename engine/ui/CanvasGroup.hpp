// CanvasGroup: opacity and input switches for a whole branch of the UI (fades of a screen, a blocked panel).
// alpha multiplies down the tree with every group above; interactable/blocksRaycasts false switch the branch off for input.
#pragma once

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    // Widgets below may react to presses (buttons, sliders, toggles).
    bool interactable = true;
    // Widgets below can be hit by the pointer at all; false lets presses fall through to what lies beneath.
    bool blocksRaycasts = true;

    template <class F>
    void Reflect(F& f) {
        f("alpha", alpha);
        f("interactable", interactable);
        f("blocksRaycasts", blocksRaycasts);
    }

    // What the enabled groups on object and its ancestors add up to.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Effect EffectOn(const GameObject& object);
    // One object's own groups applied on top of its parent's effect.
    static Effect Combine(Effect parent, const GameObject& object);
    // One enabled group applied on top of the effect so far.
    void ApplyTo(Effect& effect) const;
};

}  // namespace Skyvane::Engine
