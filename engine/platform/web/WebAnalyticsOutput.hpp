// WebAnalyticsOutput: where analytics lines go in the browser: each line to the console and to localStorage.
// WebAnalyticsOutput::Install() at start-up points Analytics at a device file whose writes reach both, so the
// lines are exactly those the desktop build appends to its file. localStorage keeps the newest MaxLines lines.
#pragma once
#include <string>

namespace Skyvane::Engine {

class WebAnalyticsOutput {
public:
    static constexpr const char* DevicePath = "/dev/skyvane-analytics";
    static constexpr const char* DefaultStorageKey = "skyvane-analytics";
    static constexpr int MaxLines = 200;

    // Creates the device (once) and makes it the analytics output. The storage key must not lie under the
    // preference store's prefix.
    static void Install(const std::string& storageKey = DefaultStorageKey);
};

}  // namespace Skyvane::Engine
