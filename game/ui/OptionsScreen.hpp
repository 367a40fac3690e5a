// OptionsScreen: the sound switch and the way to the authors. Every show or hide sets the switch from the
// stored sound setting, which also writes that setting (and the master volume) back.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class TextToggle;

class OptionsScreen : public Screen {
public:
    Engine::Ref<Engine::Button> BackButton;
    Engine::Ref<Skyvane::TextToggle> TextToggle;  // the sound switch
    Engine::Ref<Engine::Button> AuthorsButton;

    template <class F>
    void Reflect(F& f) {
        f("BackButton", BackButton);
        f("TextToggle", TextToggle);
        f("AuthorsButton", AuthorsButton);
    }

    // Listens to the switch from the first activation on, so the very first show already writes the setting.
    void Awake() override;
    void Start() override;
    void Show(bool state) override;
    // The switch moved: store the sound setting (applies the master volume at once).
    void OnChanged(bool on);
    void OnAuthorsClick();
    void OnBackButton();
};

}  // namespace Skyvane
