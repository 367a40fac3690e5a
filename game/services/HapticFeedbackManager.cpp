#include "game/services/HapticFeedbackManager.hpp"

namespace Skyvane {

HapticFeedbackManager::HapticFeedbackManager(JavaBridge& bridge) : _bridge(&bridge) {
    HapticFeedbackConstantsKey = bridge.StaticInt("android.view.HapticFeedbackConstants", "VIRTUAL_KEY");
    const JavaBridge::Object activity = bridge.StaticObject(PlayerClass, ActivityField);
    PlayerView = bridge.ObjectField(activity, PlayerViewField);
}

bool HapticFeedbackManager::Execute() {
    return _bridge->CallBoolean(PlayerView, "performHapticFeedback", HapticFeedbackConstantsKey);
}

}  // namespace Skyvane
