#include "engine/platform/headless/HeadlessPlatform.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) {
    Display::SetSize(width, height);
    fingers().SetScreenSize(width, height);
    // Leaving the app ends the run, as closing the window does.
    AppLifecycle::SetLeaveAction([this] { _quit = true; });
}

HeadlessPlatform::~HeadlessPlatform() { AppLifecycle::SetLeaveAction(nullptr); }

bool HeadlessPlatform::PollEvents() {
    if (_quit) return false;
    if (_releaseAll) {
        fingers().ReleaseAll();
        _releaseAll = false;
    }
    for (const ScriptedTouch& touch : _queued) {
        const FingerTracker::Source source{0, touch.fingerId};
        switch (touch.phase) {
            case TouchPhase::Began: fingers().Down(source, touch.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: fingers().Move(source, touch.position); break;
            case TouchPhase::Ended: fingers().Up(source, touch.position); break;
            case TouchPhase::Canceled: fingers().Up(source, touch.position, true); break;
        }
    }
    _queued.clear();
    // Input is polled before the frame begins: this is for the frame about to start. A paused frame runs no game
    // time, so the frame number stands still and its script lines wait for play to go on.
    if (AppLifecycle::paused()) {
        fingers().EndEvents();
        return true;
    }
    long long frame = Time::frameCount() + 1;
    _script.Feed(frame, fingers());
    if (_inputHook) _inputHook(frame);
    fingers().EndEvents();
    return true;
}

void HeadlessPlatform::SetForeground(bool foreground) {
    if (!foreground) _releaseAll = true;
    AppLifecycle::SetForeground(foreground);
}

void HeadlessPlatform::PressBack() { AppLifecycle::RequestBack(); }

void HeadlessPlatform::OpenURL(const std::string& url) {
    _openedUrls.push_back(url);
    Log::Info("headless: would open " + url);
}

}  // namespace Skyvane::Engine
