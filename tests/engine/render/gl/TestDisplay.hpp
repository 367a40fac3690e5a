// TestDisplay: makes an X display available to window tests: the one in DISPLAY if it works, else a private
// Xvfb started here (and stopped when the tests end). Tests call TestDisplay::Reason() to skip visibly without one.
#pragma once
#include <string>

namespace Skyvane::Engine::Testing {

class TestDisplay {
public:
    // True when a window can be opened; the first call starts Xvfb if needed.
    static bool Available();
    // Why there is no display (for GTEST_SKIP).
    static const std::string& Reason();
    static void Stop();
};

}  // namespace Skyvane::Engine::Testing
