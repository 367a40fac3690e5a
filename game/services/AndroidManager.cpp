/*
 * Forwards a tick to the haptics back end; the bridge, held by plain pointer, must still exist at
 * the first tick.
 */
#include "game/services/AndroidManager.hpp"

namespace Skyvane {

bool AndroidManager::HapticFeedback() { return Engine::Haptics::Tick(); }

bool AndroidManager::PlayTick() {
    if (!mHapticFeedbackManager) mHapticFeedbackManager = std::make_unique<HapticFeedbackManager>(*_bridge);
    return mHapticFeedbackManager->Execute();
}

}  // namespace Skyvane
