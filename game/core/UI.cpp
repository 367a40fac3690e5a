#include "game/core/UI.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

void UI::Start() { Engine::SceneManager::Instance().DontDestroyOnLoad(gameObject()); }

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
