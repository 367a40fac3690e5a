/*
 * Finishes initialisation within the call and counts app activations.
 */
#include "engine/sdk/LocalSocialService.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

void LocalSocialService::Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) {
    // Set before the callback runs, so IsInitialized already returns true inside it.
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void LocalSocialService::ActivateApp() {
    ++_activations;
    Log::Info("social: app activated (" + std::to_string(_activations) + ")");
}

}  // namespace Skyvane::Engine
