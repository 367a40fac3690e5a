// DebugScreen: a tester's panel that edits the flight tuning while the game runs: control scheme, bird speed,
// the current scheme's gravity, fall and climb speeds, and the joystick. Changes stay in memory for the run.
// A status line shows the renderer's current render scale while the screen is open.
#pragma once
#include <string>
#include <vector>

#include "engine/assets/FieldReader.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class Configuration;
class UI;

class DebugScreen : public Screen {
public:
    Engine::Ref<Engine::Button> CloseButton;
    Engine::Ref<Engine::Transform> Holder;     // vertical layout of the rows, in creation order
    Engine::TemplateRef ExposedValueSlider;    // row templates
    Engine::TemplateRef ExposedToggleButton;
    Engine::TemplateRef ExposedDropdownMenu;
    Engine::Ref<Engine::Text> RenderStatus;    // optional: the render scale, kept up to date
    std::vector<Engine::Ref<Engine::GameObject>> spawned;  // the rows; this screen owns them

    template <class F>
    void Reflect(F& f) {
        f("CloseButton", CloseButton);
        f("Holder", Holder);
        f("ExposedValueSlider", ExposedValueSlider);
        f("ExposedToggleButton", ExposedToggleButton);
        f("ExposedDropdownMenu", ExposedDropdownMenu);
        f("RenderStatus", RenderStatus);
    }

    void Start() override;
    void Update() override;
    // The status line's text for a renderer (none: headless).
    static std::string RenderStatusText(const Engine::Renderer* renderer);
    // Destroys every row.
    void Clear();
    // Builds the eight rows for this configuration (scheme, speed, gravity, fall, climb, descent, joystick size
    // and mode). Gravity and the fall limit are shown and edited as magnitudes and stored negative.
    void SetUp(Configuration& configuration);

private:
    Engine::Routine StartUp();

    Engine::Ref<UI> _ui;
};

}  // namespace Skyvane
