// AndroidManager: the short haptic tick the phone gives when the player taps.
// Call AndroidManager::HapticFeedback(); the platform layer's haptics back end plays it (nothing on desktop).
#pragma once

namespace Skyvane {

class AndroidManager {
public:
    // Plays one tick; returns whether the platform says it was performed. Callers may ignore the result.
    static bool HapticFeedback();
};

}  // namespace Skyvane
