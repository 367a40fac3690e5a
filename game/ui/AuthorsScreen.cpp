#include "game/ui/AuthorsScreen.hpp"

#include <stdexcept>

#include "engine/core/Services.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

void AuthorsScreen::Start() {
    Engine::Ref<AuthorsScreen> self(this);
    if (BackButton) BackButton->AddListener([self] {
        if (AuthorsScreen* s = self.get()) s->OnBackButton();
    });
}

void AuthorsScreen::OnBackButton() {
    Show(false);
    auto ui = Engine::Services::Get<UI>();
    if (!Engine::IsAlive(ui)) throw std::logic_error("AuthorsScreen: no UI root is registered");
    ui->OptionsScreen->Show(true);
}

}  // namespace Skyvane
