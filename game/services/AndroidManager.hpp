// AndroidManager: the short haptic tick the phone gives when the player taps, and its Android back end.
// Game code calls AndroidManager::HapticFeedback(); on Android the platform layer installs
// Engine::Haptics::Set(std::make_unique<AndroidManager>(bridge)). Desktop plays nothing; web vibrates.
#pragma once
#include <memory>

#include "engine/sdk/Haptics.hpp"
#include "game/services/HapticFeedbackManager.hpp"
#include "game/services/JavaBridge.hpp"

namespace Skyvane {

class AndroidManager : public Engine::Haptics {
public:
    // Plays one tick through the installed haptics back end; whether the platform says it was performed.
    // Callers may ignore the result.
    static bool HapticFeedback();

    explicit AndroidManager(JavaBridge& bridge) : _bridge(&bridge) {}
    // The first tick makes the feedback manager (the Java look-ups happen once); every tick plays it.
    bool PlayTick() override;

private:
    JavaBridge* _bridge;
    std::unique_ptr<HapticFeedbackManager> mHapticFeedbackManager;
};

}  // namespace Skyvane
