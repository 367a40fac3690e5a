/*
 * Runs one skin's button: a click on the inner Button is passed to the Clicked listeners, and Set
 * and SetSelected switch the look by toggling child objects. DoPunch animates the scale around the
 * rest scale taken in Awake, and EndPunch restores it.
 */
#include "game/ui/SkinButton.hpp"

#include <cmath>
#include <numbers>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane {

void SkinButton::Awake() { _restScale = transform().localScale(); }

void SkinButton::Start() {
    Engine::Ref<SkinButton> self(this);
    if (Button) Button->AddListener([self] {
        if (SkinButton* button = self.get()) button->OnClick();
    });
}

// The punch tween is started with this button as its owner, so this call ends it along with the
// button.
void SkinButton::OnDestroy() { Engine::Tweens::KillOwner(this); }

void SkinButton::OnClick() {
    const auto listeners = Clicked;  // a listener may subscribe or unsubscribe others
    for (const auto& listener : listeners)
        if (listener) listener(*this);
}

void SkinButton::Set(ButtonState state) {
    switch (state) {
        case ButtonState::Unlocked:
            if (Locked) Locked->SetActive(false);
            if (Unlocked) Unlocked->SetActive(true);
            break;
        case ButtonState::RewardedBlock:
        case ButtonState::Money:
            if (Locked) Locked->SetActive(true);
            if (Unlocked) Unlocked->SetActive(false);
            break;
        default:
            break;
    }
}

void SkinButton::SetSelected(bool selected) {
    if (Selected) Selected->SetActive(selected);
}

float SkinButton::PunchOffset(float strength, float p, int vibrato, float elasticity) {
    // A sine with a fading swing. With strength 0.2 and vibrato 10, p = 0.05 gives 0.2 * 0.95 * 1
    // = 0.19 and p = 0.15 gives -0.17; elasticity scales only the negative side.
    const float swing = strength * (1.0f - p) * std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * p);
    return swing < 0.0f ? swing * elasticity : swing;
}

float SkinButton::DoPunch() {
    // A punch still running finishes at rest first, so punches never pile up on a moved scale.
    if (Engine::Tweens::IsRunning(_punch)) Engine::Tweens::Kill(_punch, true);
    Engine::Ref<SkinButton> self(this);
    const float amount = PunchAmount;
    _punch = Engine::Tweens::To(
        0.0f, 1.0f, PunchTime,
        [self, amount](float p) {
            if (SkinButton* b = self.get()) {
                const float d = PunchOffset(amount, p);
                b->transform().SetLocalScale(b->_restScale + glm::vec3(d, d, 0.0f));
            }
        },
        [self] {
            if (SkinButton* b = self.get()) b->EndPunch();
        },
        0.0f, &PunchEase, this);
    return PunchTime;
}

void SkinButton::EndPunch() {
    // Sets the exact rest scale, whatever value PunchEase ended on.
    transform().SetLocalScale(_restScale);
    _punch = 0;
}

}  // namespace Skyvane
