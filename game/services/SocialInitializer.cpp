#include "game/services/SocialInitializer.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/sdk/Social.hpp"

namespace Skyvane {

void SocialInitializer::Awake() {
    Engine::SceneManager::Instance().DontDestroyOnLoad(gameObject());
    Engine::SocialService& sdk = Engine::Social::Service();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The callbacks may come after this component is gone (the SDK outlives scenes); a checked
    // reference turns a late call into nothing instead of a call on a destroyed object.
    Engine::Ref<SocialInitializer> self(this);
    sdk.Init(
        [self] {
            if (SocialInitializer* alive = self.get()) alive->InitCallback();
        },
        [self](bool isGameShown) {
            if (SocialInitializer* alive = self.get()) alive->OnHideGame(isGameShown);
        });
}

void SocialInitializer::InitCallback() {
    Engine::SocialService& sdk = Engine::Social::Service();
    if (sdk.IsInitialized()) sdk.ActivateApp();
    else Engine::Log::Info("social: the social SDK failed to initialise; the game goes on without it");
}

void SocialInitializer::OnHideGame(bool) {}

}  // namespace Skyvane
