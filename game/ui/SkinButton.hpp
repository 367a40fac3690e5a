// SkinButton: one button of the skin screen, standing for skin Index: its picture, a locked and an owned look, a
// mark for the skin the player flies, a Clicked event carrying the button, and a punch of its scale for the grant sweep.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/tween/Curve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/outcomes/ButtonState.hpp"

namespace Skyvane {

class SkinButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;
    int32_t Index = 0;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::GameObject> Locked;    // shown while the skin is not owned
    Engine::Ref<Engine::GameObject> Unlocked;  // shown while the skin is owned
    Engine::Ref<Engine::GameObject> Selected;  // shown while the skin is the one the player flies
    // Raised with this button when it is clicked; any number of listeners.
    std::vector<std::function<void(SkinButton&)>> Clicked;
    float PunchAmount = 0.2f;
    float PunchTime = 0.3f;
    Engine::Curve PunchEase = Engine::Curve::Linear();

    template <class F>
    void Reflect(F& f) {
        f("Button", Button);
        f("Index", Index);
        f("Icon", Icon);
        f("Locked", Locked);
        f("Unlocked", Unlocked);
        f("Selected", Selected);
        f("PunchAmount", PunchAmount);
        f("PunchTime", PunchTime);
        f("PunchEase", PunchEase);
    }

    // Unlocked: owned look. RewardedBlock or Money: locked look. Anything else: no change.
    void Set(ButtonState state);
    // Marks (or unmarks) this skin as the one the player flies.
    void SetSelected(bool selected);
    bool IsSelected() const { return Selected && Selected->activeSelf(); }
    // Starts a punch of the scale by (PunchAmount, PunchAmount, 0): 10 swings over PunchTime seconds, shaped by
    // PunchEase, ending at the rest scale. Returns PunchTime at once.
    float DoPunch();
    bool IsPunching() const { return Engine::Tweens::IsRunning(_punch); }

    // The punch's scale offset at eased progress p (0..1) for this strength: it swings about 0 and is 0 at both ends.
    static float PunchOffset(float strength, float p, int vibrato = 10, float elasticity = 1.0f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnClick();
    void EndPunch();

    Engine::Tweens::Handle _punch = 0;
    glm::vec3 _restScale{1.0f};
};

}  // namespace Skyvane
