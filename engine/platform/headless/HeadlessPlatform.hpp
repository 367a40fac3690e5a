// HeadlessPlatform: no window, no GPU; scripted touches and a per-frame hook for injected input (autopilot, tests),
// all through the platform's FingerTracker like a real back end's. Used by the runner's --headless mode, the tests
// and the benchmarks.
#pragma once
#include <functional>

#include "engine/platform/headless/InputScript.hpp"
#include "engine/runtime/Platform.hpp"

namespace Skyvane::Engine {

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(int width = 1080, int height = 1920);
    bool PollEvents() override;
    void OpenURL(const std::string& url) override;

    void SetScript(InputScript script) { script_ = std::move(script); }
    const InputScript& script() const { return script_; }
    // Called each frame after the script, to inject more input (the autopilot does) through fingers().
    void SetInputHook(std::function<void(long long frame)> hook) { inputHook_ = std::move(hook); }
    // Ends the run from inside a frame.
    void RequestQuit() { quit_ = true; }
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

private:
    InputScript script_;
    std::function<void(long long)> inputHook_;
    std::vector<std::string> openedUrls_;
    bool quit_ = false;
};

}  // namespace Skyvane::Engine
