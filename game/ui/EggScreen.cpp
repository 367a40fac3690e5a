/*
 * Works from two events: the animation's stop reveals the countdown and the button, and a tap on
 * that button loads the level.
 */
#include "game/ui/EggScreen.hpp"

#include "engine/scene/GameObject.hpp"
#include "game/core/Helper.hpp"

namespace Skyvane {

void EggScreen::Start() {
    Engine::Ref<EggScreen> self(this);
    if (NextLevelTap) NextLevelTap->AddListener([self] {
        if (EggScreen* s = self.get()) s->OnNextLevel();
    });
}

void EggScreen::Show(bool state) {
    Screen::Show(state);
    if (!state) return;
    Timer->gameObject().SetActive(false);
    // Subscribed before Play, so the handler is in place for the first stop, and only once, since
    // a second handler would run OnStopped twice.
    if (!_listening) {
        Engine::Ref<EggScreen> self(this);
        Animation->onStopped.push_back([self](Engine::TimelinePlayer& player) {
            if (EggScreen* s = self.get()) s->OnStopped(player);
        });
        _listening = true;
    }
    Animation->Play();
}

void EggScreen::OnStopped(Engine::TimelinePlayer&) {
    Timer->gameObject().SetActive(true);
    NextLevelTap->gameObject().SetActive(true);
}

void EggScreen::OnNextLevel() { Helper::LoadCurrent(); }

}  // namespace Skyvane
