// MenuScreen: the screen before take-off: skins, options, the egg countdown or hatch button, and the world
// progress. From the second level on it also shows the skin button and the world progress bar.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class WorldProgressBar;

class MenuScreen : public Screen {
public:
    Engine::Ref<Engine::Button> SkinButton;
    Engine::Ref<Engine::Button> OptionButton;
    Engine::Ref<Engine::Text> EggTimer;            // the egg countdown, driven by the egg timer
    Engine::Ref<Engine::GameObject> GiveEggRoot;   // holds the hatch button while the egg is ready
    Engine::Ref<Engine::Button> GiveEggButton;
    Engine::Ref<Skyvane::WorldProgressBar> WorldProgressBar;

    template <class F>
    void Reflect(F& f) {
        f("SkinButton", SkinButton);
        f("OptionButton", OptionButton);
        f("EggTimer", EggTimer);
        f("GiveEggRoot", GiveEggRoot);
        f("GiveEggButton", GiveEggButton);
        f("WorldProgressBar", WorldProgressBar);
    }

    void Start() override;
    // Showing rebuilds the world progress for the stored level; the bar and the skin button show from level 1 on.
    void Show(bool state) override;
    void OnOptionButtonClick();
    void OnSkinButtonClick();
    // Asks the race to hatch the egg: a GiveBirthEvent entity in the registered world.
    void OnGiveEggButtonClick();
};

}  // namespace Skyvane
