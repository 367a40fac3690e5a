/*
 * Leads from the won race to the next load: Show starts a tween on the background's alpha, and its
 * completion calls OnFadeFull.
 */
#include "game/ui/WinScreen.hpp"

#include "game/core/Helper.hpp"

namespace Skyvane {

void WinScreen::Show(bool state) {
    // Killed before either branch, so showing twice leaves one fade and one load, and hiding
    // leaves none.
    Engine::Tweens::Kill(_fade);
    _fade = 0;
    Screen::Show(state);
    if (!state) return;
    Background->SetAlpha(0.0f);
    Engine::Ref<WinScreen> self(this);
    _fade = Engine::Tweens::To(
        0.0f, 1.0f, FadeTime,
        [self](float a) {
            if (WinScreen* s = self.get()) s->Background->SetAlpha(a);
        },
        [self] {
            if (WinScreen* s = self.get()) s->OnFadeFull();
        },
        Delay, &EaseCurve, this);
}

void WinScreen::OnDestroy() { Engine::Tweens::KillOwner(this); }

void WinScreen::OnFadeFull() {
    _fade = 0;
    Helper::LoadCurrent();
}

}  // namespace Skyvane
