#include "game/services/AndroidManager.hpp"

#include "engine/sdk/Haptics.hpp"

namespace Skyvane {

bool AndroidManager::HapticFeedback() { return Engine::Haptics::Tick(); }

}  // namespace Skyvane
