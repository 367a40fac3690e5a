#include "engine/runtime/Runtime.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/tween/Tweens.hpp"

namespace Skyvane::Engine {

Runtime& Runtime::Instance() {
    static Runtime runtime;
    return runtime;
}

void Runtime::AddHook(Phase phase, std::string name, Hook hook) {
    _hooks.push_back(NamedHook{phase, std::move(name), std::move(hook)});
}

void Runtime::ClearHooks() { _hooks.clear(); }

void Runtime::RunHooks(Phase phase, float dt) {
    for (auto& h : _hooks) {
        if (h.phase != phase) continue;
        try {
            h.hook(dt);
        } catch (const std::exception& e) {
            Log::Error(h.name + ": " + e.what());
        }
    }
}

bool Runtime::Frame(float dt) {
    Input::BeginFrame();
    if (_platform && !_platform->PollEvents()) return false;
    AppLifecycle::DeliverBack();
    if (AppLifecycle::paused()) {
        if (!_pausedLastFrame) NoteHeldFingers();
        _pausedLastFrame = true;
        // The paused state is drawn once on the way out, and every frame while it waits for the player's tap;
        // a hidden or unfocused window draws nothing more.
        if (!_pausedFrameShown || (_platform ? _platform->running() : true)) PausedFrame();
        return true;
    }
    // The back end may also hold the game (a window that is hidden before it ever had the focus).
    if (_platform && !_platform->running()) return true;
    if (_pausedLastFrame) ReleaseHeldFingers();
    _pausedLastFrame = _pausedFrameShown = false;
    Time::BeginFrame(dt);
    Log::SetFrame(Time::frameCount());
    SceneManager& scenes = SceneManager::Instance();
    RunHooks(Phase::Physics, dt);
    RunHooks(Phase::BeforeUpdate, dt);
    scenes.StartAndUpdate();
    scenes.RunRoutines();
    Tweens::Update(dt);
    RunHooks(Phase::LateUpdate, dt);
    RunHooks(Phase::Render, dt);
    if (_platform) _platform->Present();
    scenes.EndOfFrame();
    RunHooks(Phase::EndOfFrame, dt);
    return true;
}

void Runtime::PausedFrame() {
    // No game time: no physics, updates, routines, tweens or scene loads. Taps still reach the UI (the paused
    // state's own tap target), and the picture is laid out and drawn.
    RunHooks(Phase::BeforeUpdate, 0.0f);
    RunHooks(Phase::LateUpdate, 0.0f);
    RunHooks(Phase::Render, 0.0f);
    if (_platform) _platform->Present();
    _pausedFrameShown = true;
}

void Runtime::NoteHeldFingers() {
    // Also the ones the back end has just let go: the game has not seen them come up.
    _heldFingers.clear();
    for (const Touch& touch : Input::touches()) _heldFingers[touch.fingerId] = touch.position;
}

void Runtime::ReleaseHeldFingers() {
    // The game never ran a frame in which the fingers held at the pause came up, so it is told now: they end
    // where they were, and nothing the game steers with stays pressed. A finger still down is lifted by the
    // back end first, so no finger is ever ended twice.
    for (const auto& held : _heldFingers) {
        const auto& now = Input::touches();
        const int finger = held.first;
        const bool present = std::any_of(now.begin(), now.end(), [finger](const Touch& t) { return t.fingerId == finger; });
        if (!present) Input::FeedTouch(finger, TouchPhase::Ended, held.second);
    }
    _heldFingers.clear();
}

bool Runtime::OpenURL(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) {
        Log::Warn("refused to open a link that is not http or https: " + url);
        return false;
    }
    Log::Trace("open_url", {{"url", url}});
    if (Instance()._platform) Instance()._platform->OpenURL(url);
    return true;
}

}  // namespace Skyvane::Engine
