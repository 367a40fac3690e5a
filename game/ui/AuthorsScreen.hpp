// AuthorsScreen: who made the game, with tappable links; Back returns to the options screen.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class AuthorsScreen : public Screen {
public:
    Engine::Ref<Engine::Button> BackButton;

    template <class F>
    void Reflect(F& f) {
        f("BackButton", BackButton);
    }

    void Start() override;
    // Hides the authors and shows the options screen.
    void OnBackButton();
};

}  // namespace Skyvane
