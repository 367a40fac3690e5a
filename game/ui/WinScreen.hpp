// WinScreen: the result screen after a won race. Showing fades its background in after Delay; when the fade is
// full the next level loads behind the loading screen. Hiding it first cancels the fade and the load.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/tween/Curve.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class WinScreen : public Screen {
public:
    Engine::Ref<Engine::Image> Background;
    float FadeTime = 0.5f;
    float Delay = 0.0f;
    Engine::Curve EaseCurve = Engine::Curve::Linear();

    template <class F>
    void Reflect(F& f) {
        f("Background", Background);
        f("FadeTime", FadeTime);
        f("Delay", Delay);
        f("EaseCurve", EaseCurve);
    }

    void Show(bool state) override;
    void OnDestroy() override;

private:
    // The current level (already advanced by the win) loads behind the loading screen.
    void OnFadeFull();

    Engine::Tweens::Handle _fade = 0;
};

}  // namespace Skyvane
