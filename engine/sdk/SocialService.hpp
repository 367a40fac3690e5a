// SocialService: the interface of the social SDK the game starts once per run and tells about app activations.
// Reach the current back end through Social::Service(); LocalSocialService is the one for desktop and tests.
#pragma once
#include <functional>

namespace Skyvane::Engine {

class SocialService {
public:
    virtual ~SocialService() = default;

    // Whether Init has completed successfully.
    virtual bool IsInitialized() const = 0;
    // Starts the SDK. onInitComplete runs when the start-up has finished, successfully or not (ask
    // IsInitialized); onHideGame runs whenever the SDK covers (false) or uncovers (true) the game.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) = 0;
    // Reports that the app has been activated.
    virtual void ActivateApp() = 0;
};

}  // namespace Skyvane::Engine
