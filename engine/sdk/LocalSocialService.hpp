// LocalSocialService: the social back end without a network, for desktop, headless runs and tests.
// Init completes at once; every app activation is written to the log.
#pragma once
#include "engine/sdk/SocialService.hpp"

namespace Skyvane::Engine {

class LocalSocialService : public SocialService {
public:
    bool IsInitialized() const override { return _initialized; }
    // Marks the service initialised and runs onInitComplete before returning. It never covers the game.
    void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
    // Logs "social: app activated (N)" with N counting activations in this run.
    void ActivateApp() override;

    int Activations() const { return _activations; }

private:
    bool _initialized = false;
    int _activations = 0;
};

}  // namespace Skyvane::Engine
