/*
 * Keeps the sound switch and the stored setting in step: Show pushes the stored value into the
 * switch, and the switch's Changed listener sends its value back through OnChanged. The two
 * buttons swap this screen for the authors or the menu, hiding it first.
 */
#include "game/ui/OptionsScreen.hpp"

#include "game/core/GameProgress.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/TextToggle.hpp"

namespace Skyvane {
void OptionsScreen::Start() {
    Engine::Ref<OptionsScreen> self(this);
    if (BackButton) BackButton->AddListener([self] {
        if (OptionsScreen* s = self.get()) s->OnBackButton();
    });
    if (AuthorsButton) AuthorsButton->AddListener([self] {
        if (OptionsScreen* s = self.get()) s->OnAuthorsClick();
    });
}

void OptionsScreen::Awake() {
    Engine::Ref<OptionsScreen> self(this);
    // Added in Awake rather than in Show, which would stack up another listener on every opening.
    if (TextToggle) TextToggle->Changed.push_back([self](bool on) {
        if (OptionsScreen* s = self.get()) s->OnChanged(on);
    });
}

void OptionsScreen::Show(bool state) {
    Screen::Show(state);
    TextToggle->SetIsOn(GameProgress().SoundsOn());
}

void OptionsScreen::OnChanged(bool on) { GameProgress().SetSoundsOn(on); }

void OptionsScreen::OnAuthorsClick() {
    Show(false);
    UI::Registered().AuthorsScreen->Show(true);
}

void OptionsScreen::OnBackButton() {
    Show(false);
    UI::Registered().MenuScreen->Show(true);
}

}  // namespace Skyvane
