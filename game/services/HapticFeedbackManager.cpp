/*
 * The constructor looks up the feedback constant and the view once through the bridge, and Execute
 * reuses both, so the bridge must outlive this object.
 */
#include "game/services/HapticFeedbackManager.hpp"

namespace Skyvane {

HapticFeedbackManager::HapticFeedbackManager(JavaBridge& bridge) : _bridge(&bridge) {
    HapticFeedbackConstantsKey = bridge.StaticInt("android.view.HapticFeedbackConstants", "VIRTUAL_KEY");
    PlayerView = bridge.StaticObject(PlayerClass, PlayerViewField);
}

bool HapticFeedbackManager::Execute() {
    return _bridge->CallBoolean(PlayerView, "performHapticFeedback", HapticFeedbackConstantsKey);
}

}  // namespace Skyvane
