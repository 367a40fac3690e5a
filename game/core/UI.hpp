// UI: the root of all screens, made once per run from the Configuration's UI template and kept across levels.
// Level set-up calls Clear() to show the menu and hide the rest.
#pragma once
#include "engine/scene/Object.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class SkinScreen;
class MenuScreen;
class GameScreen;
class DebugScreen;
class StickView;
class EggScreen;

class UI : public Engine::Component {
public:
    Engine::Ref<Skyvane::SkinScreen> SkinScreen;
    Engine::Ref<Skyvane::MenuScreen> MenuScreen;
    Engine::Ref<Screen> LoseScreen;
    Engine::Ref<Screen> WinScreen;
    Engine::Ref<Skyvane::GameScreen> GameScreen;
    Engine::Ref<Screen> OptionsScreen;
    Engine::Ref<Screen> AuthorsScreen;
    Engine::Ref<Skyvane::DebugScreen> DebugScreen;
    Engine::Ref<StickView> Stick;
    Engine::Ref<Skyvane::EggScreen> EggScreen;

    // The UI root the game registered as a service; a screen that navigates needs it (throws when there is none).
    static UI& Registered();

    void Start() override;
    // Shows the menu; hides the game, skin, lose, win, options and egg screens, in that order.
    void Clear();

    // Reads the fields from a scene file; instantiated where every screen type is complete.
    template <class F>
    void Reflect(F& f) {
        f("SkinScreen", SkinScreen);
        f("MenuScreen", MenuScreen);
        f("LoseScreen", LoseScreen);
        f("WinScreen", WinScreen);
        f("GameScreen", GameScreen);
        f("OptionsScreen", OptionsScreen);
        f("AuthorsScreen", AuthorsScreen);
        f("DebugScreen", DebugScreen);
        f("Stick", Stick);
        f("EggScreen", EggScreen);
    }
};

}  // namespace Skyvane
