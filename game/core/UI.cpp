/*
 * Finds the living UI root, keeps its object across scene loads and returns the screens to the
 * menu.
 */
#include "game/core/UI.hpp"

#include <stdexcept>

#include "engine/core/Services.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

UI& UI::Registered() {
    auto ui = Engine::Services::Get<UI>();
    if (!Engine::IsAlive(ui)) throw std::logic_error("no UI root is registered");
    return *ui;
}

void UI::Start() { Engine::SceneManager::Instance().DontDestroyOnLoad(gameObject()); }

// AuthorsScreen, DebugScreen and Stick keep their state; the seven screens used here must be set.
void UI::Clear() {
    MenuScreen->Show(true);
    GameScreen->Show(false);
    SkinScreen->Show(false);
    LoseScreen->Show(false);
    WinScreen->Show(false);
    OptionsScreen->Show(false);
    EggScreen->Show(false);
}

}  // namespace Skyvane
