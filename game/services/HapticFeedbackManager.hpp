// HapticFeedbackManager: plays Android's key-press haptic feedback on the view the game is drawn in.
// Made once, at the first tick (see AndroidManager); the constructor does the Java look-ups, Execute plays.
#pragma once
#include <cstdint>

#include "game/services/JavaBridge.hpp"

namespace Skyvane {

class HapticFeedbackManager {
public:
    // The Android activity class the game runs in (SDL's), and its static field holding the view (the
    // surface) the game is drawn in.
    static constexpr const char* PlayerClass = "org.libsdl.app.SDLActivity";
    static constexpr const char* PlayerViewField = "mSurface";

    // Reads the feedback constant and finds the game's view.
    explicit HapticFeedbackManager(JavaBridge& bridge);
    // performHapticFeedback(HapticFeedbackConstantsKey) on the view; the platform's answer.
    bool Execute();

    int32_t HapticFeedbackConstantsKey = 0;
    JavaBridge::Object PlayerView;

private:
    JavaBridge* _bridge;
};

}  // namespace Skyvane
