// PauseScreen: the race's paused state, "Paused" over the stopped race. BackAndPause shows it when the app leaves
// the foreground mid-race (or on Back); a tap on ResumeTap hides it and the race goes on.
#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class PauseScreen : public Screen {
public:
    Engine::Ref<Engine::Button> ResumeTap;  // covers the screen: a tap anywhere goes on

    template <class F>
    void Reflect(F& f) {
        f("ResumeTap", ResumeTap);
    }
};

}  // namespace Skyvane
