/*
 * Binds the restart button to a reload of whichever level is active; the weak self reference lets
 * a click outlive the screen without harm.
 */
#include "game/ui/LoseScreen.hpp"

#include "engine/scene/SceneManager.hpp"

namespace Skyvane {

void LoseScreen::Start() {
    Engine::Ref<LoseScreen> self(this);
    if (RestartButton) RestartButton->AddListener([self] {
        if (LoseScreen* s = self.get()) s->OnRestartClick();
    });
}

void LoseScreen::OnRestartClick() {
    Engine::SceneManager& scenes = Engine::SceneManager::Instance();
    const std::string scene = scenes.activeSceneName();
    scenes.LoadScene(scene);
}

}  // namespace Skyvane
