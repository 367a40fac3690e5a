#include "engine/runtime/EngineModules.hpp"

#include "engine/anim/AnimComponents.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/camera/CameraBrain.hpp"
#include "engine/camera/CameraComponents.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/render/RenderFrame.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"
#include "engine/spline/SplineRegistration.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiRegistration.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace Skyvane::Engine {

void InstallEngineModules() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    SceneLoader::Install();
    RegisterSplineComponents();
    RegisterCameraComponents();
    RegisterAnimComponents();
    RegisterRenderComponents();
    PhysicsComponents::Register();
    RegisterUiComponents();

    // Sound stops the moment the app pauses (a hidden page runs no frames), and comes back with play.
    AppLifecycle::AddObserver([](bool paused) { Mixer::SetPaused(paused); });

    Runtime& runtime = Runtime::Instance();
    // Contacts are delivered before components update, between two runs of a game's system schedule.
    runtime.AddHook(Runtime::Phase::Physics, "physics", [](float dt) { PhysicsScene::Instance().Step(dt); });
    // Taps reach buttons before components update, so a button's action and the game see the same frame.
    runtime.AddHook(Runtime::Phase::BeforeUpdate, "ui events", [](float) { EventSystem::Process(); });
    // Cameras follow after routines and tweens moved things, so the view shows this frame's poses.
    runtime.AddHook(Runtime::Phase::LateUpdate, "cameras", [](float dt) { CameraBrain::UpdateAll(dt); });
    runtime.AddHook(Runtime::Phase::Render, "render", [](float) {
        Platform* platform = Runtime::Instance().platform();
        Renderer* renderer = platform ? platform->renderer() : nullptr;
        if (!renderer) return;
        static RenderFrame frame;
        static UiDrawList ui;
        UiRenderer::Build(ui);
        RenderFrameBuilder::Build(frame, Display::width(), Display::height(), &ui);
        renderer->Render(frame);
    });
}

}  // namespace Skyvane::Engine
