/*
 * Connects the menu's buttons to their handlers and fits the menu to the stored level whenever it
 * is shown. Opening skins or options hides this screen before showing the next, while the hatch
 * button changes no screen and only posts an event to the race world.
 */
#include "game/ui/MenuScreen.hpp"

#include <stdexcept>

#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameProgress.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/WorldProgressBar.hpp"

namespace Skyvane {
void MenuScreen::Start() {
    Engine::Ref<MenuScreen> self(this);
    // Captures self by reference only while Start runs; each listener keeps its own copy, which
    // yields null once the menu is gone.
    auto bind = [&self](const Engine::Ref<Engine::Button>& button, void (MenuScreen::*handler)()) {
        if (button) button->AddListener([self, handler] {
            if (MenuScreen* menu = self.get()) (menu->*handler)();
        });
    };
    bind(SkinButton, &MenuScreen::OnSkinButtonClick);
    bind(OptionButton, &MenuScreen::OnOptionButtonClick);
    bind(GiveEggButton, &MenuScreen::OnGiveEggButtonClick);
}

void MenuScreen::Show(bool state) {
    Screen::Show(state);
    if (!state) return;
    const int32_t level = GameProgress().CurrentLevel();
    // Runs at level 0 too, where the next line hides the bar.
    WorldProgressBar->Init(level);
    WorldProgressBar->gameObject().SetActive(level > 0);
    SkinButton->gameObject().SetActive(level > 0);
}

void MenuScreen::OnOptionButtonClick() {
    Show(false);
    UI::Registered().OptionsScreen->Show(true);
}

void MenuScreen::OnSkinButtonClick() {
    Show(false);
    UI::Registered().SkinScreen->Show(true);
}

void MenuScreen::OnGiveEggButtonClick() {
    auto world = Engine::Services::Get<Engine::Ecs::World>();
    if (!world) throw std::logic_error("MenuScreen: no race world is registered");
    world->Get<GiveBirthEvent>(world->NewEntity());
}

}  // namespace Skyvane
