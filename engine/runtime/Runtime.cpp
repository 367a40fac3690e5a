#include "engine/runtime/Runtime.hpp"

#include "engine/core/Log.hpp"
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
    hooks_.push_back(NamedHook{phase, std::move(name), std::move(hook)});
}

void Runtime::ClearHooks() { hooks_.clear(); }

void Runtime::RunHooks(Phase phase, float dt) {
    for (auto& h : hooks_) {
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
    if (platform_ && !platform_->PollEvents()) return false;
    // A paused game (window hidden or unfocused) does not advance.
    if (platform_ && !platform_->running()) return true;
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
    if (platform_) platform_->Present();
    scenes.EndOfFrame();
    RunHooks(Phase::EndOfFrame, dt);
    return true;
}

bool Runtime::OpenURL(const std::string& url) {
    auto startsWith = [&](const char* prefix) { return url.rfind(prefix, 0) == 0; };
    if (!startsWith("http://") && !startsWith("https://")) {
        Log::Warn("refused to open a link that is not http or https: " + url);
        return false;
    }
    Log::Trace("open_url", {{"url", url}});
    if (Instance().platform_) Instance().platform_->OpenURL(url);
    return true;
}

}  // namespace Skyvane::Engine
