// SocialInitializer: starts the social SDK once per run of the app and reports an app activation to it.
// Put it on an object of the boot scene; it keeps that object across scene loads.
#pragma once
#include "engine/scene/Component.hpp"

namespace Skyvane {

class SocialInitializer : public Engine::Component {
public:
    // On load: keep the object alive, then report an activation if the SDK is up, else start it.
    void Awake() override;
    // The SDK's start-up has finished: report the activation, or log that it failed.
    void InitCallback();
    // The SDK covers (false) or uncovers (true) the game; the game carries on either way.
    void OnHideGame(bool isGameShown);

    template <class F>
    void Reflect(F&) {}
};

}  // namespace Skyvane
