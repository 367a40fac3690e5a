// Haptics: the short haptic tick the game plays when the player taps, one back end per platform.
// Game code calls Haptics::Tick(); the platform layer installs its back end with Haptics::Set at start-up.
#pragma once
#include <memory>

namespace Skyvane::Engine {

class Haptics {
public:
    virtual ~Haptics() = default;
    // Plays one tick on the device; returns whether the platform says it was performed.
    virtual bool PlayTick() = 0;

    // Replaces the back end; nullptr goes back to NullHaptics.
    static void Set(std::unique_ptr<Haptics> backEnd);
    // The current back end's PlayTick. Callers may ignore the result.
    static bool Tick();
    static Haptics& Current();
};

}  // namespace Skyvane::Engine
