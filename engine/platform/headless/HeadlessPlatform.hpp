// HeadlessPlatform: no window, no GPU; scripted touches and a per-frame hook for injected input (autopilot, tests),
// all through the platform's FingerTracker like a real back end's; they feed game frames only (none while paused).
// The app's focus and Back arrive as a real back end reports them. Used by the runner's --headless mode, the tests
// and the benchmarks.
#pragma once
#include <functional>
#include <vector>

#include "engine/platform/headless/InputScript.hpp"
#include "engine/runtime/Platform.hpp"

namespace Skyvane::Engine {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width = 1080, int height = 1920);
    ~HeadlessPlatform() override;
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;
    bool PollEvents() override;
    void OpenURL(const std::string& url) override;

    void SetScript(InputScript script) { _script = std::move(script); }
    const InputScript& script() const { return _script; }
    // Called each frame after the script, to inject more input (the autopilot does) through fingers().
    void SetInputHook(std::function<void(long long frame)> hook) { _inputHook = std::move(hook); }
    // A touch point (fingerId names its source) delivered at the next poll through fingers(), paused or not (a
    // test's tap on the paused state).
    void QueueTouch(int fingerId, TouchPhase phase, glm::vec2 position) { _queued.push_back({0, phase, position, fingerId}); }
    // The app leaving or coming back, as a window or page reports it: leaving lets every finger go (canceled).
    void SetForeground(bool foreground);
    // The system's Back (Esc, browser history, a phone's back key).
    void PressBack();
    // Ends the run from inside a frame.
    void RequestQuit() { _quit = true; }
    // Whether the run was ended (RequestQuit, or the game leaving the app).
    bool quitRequested() const { return _quit; }
    const std::vector<std::string>& openedUrls() const { return _openedUrls; }

private:
    InputScript _script;
    std::function<void(long long)> _inputHook;
    std::vector<std::string> _openedUrls;
    std::vector<ScriptedTouch> _queued;
    bool _releaseAll = false;
    bool _quit = false;
};

}  // namespace Skyvane::Engine
