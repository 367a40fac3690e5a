#include "engine/platform/headless/HeadlessPlatform.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) {
    Display::SetSize(width, height);
    fingers().SetScreenSize(width, height);
}

bool HeadlessPlatform::PollEvents() {
    if (quit_) return false;
    // Input is polled before the frame begins: this is for the frame about to start.
    long long frame = Time::frameCount() + 1;
    script_.Feed(frame, fingers());
    if (inputHook_) inputHook_(frame);
    fingers().EndEvents();
    return true;
}

void HeadlessPlatform::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    Log::Info("headless: would open " + url);
}

}  // namespace Skyvane::Engine
