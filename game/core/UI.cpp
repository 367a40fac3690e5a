#include "game/core/UI.hpp"

#include <stdexcept>

#include "engine/scene/SceneManager.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

void UI::Start() { Engine::SceneManager::Instance().DontDestroyOnLoad(gameObject()); }

void UI::Clear() {
#if SKYVANE_ALL_SCREENS
    MenuScreen->Show(true);
    GameScreen->Show(false);
    SkinScreen->Show(false);
    LoseScreen->Show(false);
    WinScreen->Show(false);
    OptionsScreen->Show(false);
    EggScreen->Show(false);
#else
    throw std::logic_error("UI::Clear: this build has no screens yet");
#endif
}

}  // namespace Skyvane
