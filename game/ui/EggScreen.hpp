// EggScreen: shown when a won race grants an egg. It plays its animation, then shows the countdown and the
// button that goes on to the next level behind the loading screen.
#pragma once
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class EggScreen : public Screen {
public:
    Engine::Ref<Engine::TimelinePlayer> Animation;
    Engine::Ref<Engine::Button> NextLevelTap;  // inactive in the layout; shown when the animation has stopped
    Engine::Ref<Engine::Text> Timer;           // the countdown, written by the egg timer

    template <class F>
    void Reflect(F& f) {
        f("Animation", Animation);
        f("NextLevelTap", NextLevelTap);
        f("Timer", Timer);
    }

    void Start() override;
    // Showing hides the countdown and plays the animation from its start.
    void Show(bool state) override;
    // The animation has stopped: countdown and next-level button appear.
    void OnStopped(Engine::TimelinePlayer& player);
    // Loads the current level (the win has already advanced it).
    void OnNextLevel();

private:
    bool _listening = false;  // subscribed to the animation's stop once; the UI root lives for the whole run
};

}  // namespace Skyvane
