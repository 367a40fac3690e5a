// WebHaptics: the haptic tick through navigator.vibrate, a few milliseconds long, where the browser has it; in the
// Android app through its bridge, window.SkyvaneAndroid.hapticFeedback() (the view's key-press feedback).
// Haptics::Set(std::make_unique<WebHaptics>()) at start-up. Browsers without vibration (or before the player's
// first tap, when browsers refuse it) play nothing and PlayTick returns false; it never fails.
#pragma once
#include "engine/sdk/Haptics.hpp"

namespace Skyvane::Engine {

class WebHaptics : public Haptics {
public:
    // How long one tick vibrates: long enough to feel, short enough to read as a click.
    static constexpr int TickMilliseconds = 12;

    bool PlayTick() override;
};

}  // namespace Skyvane::Engine
