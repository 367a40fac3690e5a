/*
 * Wires Back, when set, to a swap of screens.
 */
#include "game/ui/AuthorsScreen.hpp"

#include "game/core/UIScreens.hpp"

namespace Skyvane {

void AuthorsScreen::Start() {
    // The listener holds a Ref rather than a bare this, and does nothing once it yields null.
    Engine::Ref<AuthorsScreen> self(this);
    if (BackButton) BackButton->AddListener([self] {
        if (AuthorsScreen* s = self.get()) s->OnBackButton();
    });
}

void AuthorsScreen::OnBackButton() {
    Show(false);
    UI::Registered().OptionsScreen->Show(true);
}

}  // namespace Skyvane
