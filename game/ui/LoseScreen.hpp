// LoseScreen: the result screen after a lost race; Restart reloads the level at once.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class LoseScreen : public Screen {
public:
    Engine::Ref<Engine::Button> RestartButton;

    template <class F>
    void Reflect(F& f) {
        f("RestartButton", RestartButton);
    }

    void Start() override;
    // Reloads the active scene by its name, without the loading screen.
    void OnRestartClick();
};

}  // namespace Skyvane
