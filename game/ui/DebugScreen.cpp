/*
 * Builds a column of rows from templates, each pairing a starting value read from the
 * Configuration with a callback that writes the new value straight back into it. Start launches a
 * routine that wires the close button, replaces the rows and, a frame later, looks up the UI.
 * Choosing another control scheme rebuilds the whole column, because four of the sliders show
 * values of the scheme in use. Update runs apart from this and touches only the status line.
 */
#include "game/ui/DebugScreen.hpp"

#include <cmath>
#include <stdexcept>

#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/ExposedDropdownMenu.hpp"
#include "game/ui/ExposedToggleButton.hpp"
#include "game/ui/ExposedValueSlider.hpp"

namespace Skyvane {

void DebugScreen::Start() { StartRoutine(StartUp()); }

std::string DebugScreen::RenderStatusText(const Engine::Renderer* renderer) {
    if (!renderer) return "Render scale: no renderer";
    // lround gives the nearest whole percent: a scale of 0.747 reads 75%, where a plain cast would
    // cut it to 74%.
    const int percent = static_cast<int>(std::lround(renderer->renderScale() * 100.0f));
    return "Render scale " + std::to_string(percent) + "%" + (renderer->dynamicResolution() ? " (follows the frame time)" : " (fixed)");
}

void DebugScreen::Update() {
    if (!RenderStatus) return;
    Engine::Platform* platform = Engine::Runtime::Instance().platform();
    const std::string text = RenderStatusText(platform ? platform->renderer() : nullptr);
    // Compared first, so the label is written only when the percentage or the mode has changed,
    // not every frame.
    if (RenderStatus->text != text) RenderStatus->SetText(text);
}

Engine::Routine DebugScreen::StartUp() {
    Engine::Ref<DebugScreen> self(this);
    if (CloseButton) CloseButton->AddListener([self] {
        if (DebugScreen* s = self.get()) s->Show(false);
    });
    auto configuration = Engine::Services::Get<Configuration>();
    if (!configuration) throw std::logic_error("DebugScreen: no Configuration is registered");
    Clear();
    SetUp(*configuration);
    co_await Engine::NextFrame{};
    auto ui = Engine::Services::Get<UI>();
    // If the UI is still absent after the extra frame, _ui stays empty and the joystick toggle's
    // callback looks it up again.
    if (Engine::IsAlive(ui)) _ui = ui.get();
}

void DebugScreen::Clear() {
    // At once, so a rebuild from a row's own callback leaves only the new rows in the layout.
    for (const auto& row : spawned)
        if (Engine::GameObject* object = row.get()) Engine::SceneManager::Instance().DestroyImmediate(object);
    spawned.clear();
}

// Only adds rows, so callers run Clear first. The callbacks keep a pointer to the configuration,
// which must therefore outlive the rows.
void DebugScreen::SetUp(Configuration& configuration) {
    Configuration* config = &configuration;
    Engine::Ref<DebugScreen> self(this);
    // Without a Holder the rows go directly under the screen's own transform.
    Engine::Transform* holder = Holder.get() ? Holder.get() : &transform();
    auto slider = [&](const std::string& name, float min, float max, float value, std::function<void(float)> onChange) {
        auto& row = Engine::SceneLoader::Instantiate<Skyvane::ExposedValueSlider>(ExposedValueSlider, holder);
        // Init returns the row's object, and that is what Clear later destroys.
        spawned.emplace_back(&row.Init(name, min, max, value, std::move(onChange)));
    };

    auto& scheme = Engine::SceneLoader::Instantiate<Skyvane::ExposedDropdownMenu>(ExposedDropdownMenu, holder);
    // The option's index is cast to ControlType, so the order of these names must match the enum's
    // values.
    spawned.emplace_back(&scheme.Init("controlType", {"Tap", "Meditative", "Joystick"},
                                      static_cast<int>(configuration.controlType), [self, config](int x) {
                                          // Stored before the rebuild, so the new rows read their
                                          // values from the scheme just chosen.
                                          config->controlType = static_cast<ControlType>(x);
                                          if (DebugScreen* s = self.get()) {
                                              s->Clear();
                                              s->SetUp(*config);
                                          }
                                      }));
    slider("BirdSpeed", 1, 50, configuration.BirdSpeed, [config](float x) { config->BirdSpeed = x; });
    // The schemes' records are looked up at each change, so a row always edits the scheme in use.
    slider("Gravity", 0.1f, 10, std::fabs(configuration.CurrentControlConfig().Gravity),
           [config](float x) { config->CurrentControlConfig().Gravity = -x; });
    // The same sign change as for gravity: a stored -12 shows as 12, and moving the slider to 20
    // stores -20.
    slider("maxFreeFallSpeed", 1, 50, std::fabs(configuration.CurrentControlConfig().maxFreeFallSpeed),
           [config](float x) { config->CurrentControlConfig().maxFreeFallSpeed = -x; });
    slider("VerticalUpSpeed", 1, 50, configuration.CurrentControlConfig().VerticalUpSpeed,
           [config](float x) { config->CurrentControlConfig().VerticalUpSpeed = x; });
    slider("VerticalDownSpeed", 1, 50, configuration.CurrentControlConfig().VerticalDownSpeed,
           [config](float x) { config->CurrentControlConfig().VerticalDownSpeed = x; });
    slider("JoystickSize", 0.1f, 1, configuration.JoystickSize, [config](float x) { config->JoystickSize = x; });

    auto& dynamic = Engine::SceneLoader::Instantiate<Skyvane::ExposedToggleButton>(ExposedToggleButton, holder);
    spawned.emplace_back(&dynamic.Init("IsJoystickDynamic", configuration.IsJoystickDynamic, [self, config](bool x) {
        config->IsJoystickDynamic = x;
        DebugScreen* s = self.get();
        if (!s) return;
        if (!s->_ui) {
            auto ui = Engine::Services::Get<UI>();
            if (Engine::IsAlive(ui)) s->_ui = ui.get();
        }
        s->_ui->Stick->ResetPosToDefault();
    }));
}

}  // namespace Skyvane
