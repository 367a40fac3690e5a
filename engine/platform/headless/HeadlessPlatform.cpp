#include "engine/platform/headless/HeadlessPlatform.hpp"

#include "engine/core/Log.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane::Engine {

HeadlessPlatform::HeadlessPlatform(int width, int height) { Display::SetSize(width, height); }

bool HeadlessPlatform::PollEvents() {
    if (quit_) return false;
    long long frame = Time::frameCount();
    script_.Feed(frame);
    if (inputHook_) inputHook_(frame);
    return true;
}

void HeadlessPlatform::OpenURL(const std::string& url) {
    openedUrls_.push_back(url);
    Log::Info("headless: would open " + url);
}

}  // namespace Skyvane::Engine
