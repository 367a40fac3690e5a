/*
 * Polls the keyboard and the touch count each frame to show or hide the debug screen of the UI on
 * the same object.
 */
#include "game/ui/DebugScreenOpener.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

bool DebugScreenOpener::Enabled() {
#ifdef SKYVANE_DEV_BUILD
    return true;
#else
    return false;
#endif
}

void DebugScreenOpener::Update() {
    if (!Enabled()) return;
    UI* ui = gameObject().GetComponent<UI>();
    if (!ui || !ui->DebugScreen) return;
    DebugScreen& screen = *ui->DebugScreen;

    if (Engine::Input::GetKeyDown("f1")) screen.Show(!screen.gameObject().activeSelf());

    if (Engine::Input::touchCount() >= 3) {
        _held += Engine::Time::deltaTime();
        if (!_fired && _held >= HoldSeconds) {
            // Stays set until fewer than three fingers are down, so one long hold opens the screen
            // only once.
            _fired = true;
            screen.Show(true);
        }
    } else {
        _held = 0.0f;
        _fired = false;
    }
}

}  // namespace Skyvane
