// XvfbDisplay: an X display for tests that open the game's window: the one in DISPLAY, or else a private Xvfb on a
// free display number, started on first use and stopped when the test program ends. Skip with Reason() without one.
#pragma once
#include <string>

namespace Skyvane::Testing {

class XvfbDisplay {
public:
    // The display to use (":N"), starting Xvfb when DISPLAY is unset; empty when there is none.
    static const std::string& Name();
    // Why there is no display, for the skip message.
    static const std::string& Reason();
    static void Stop();
};

}  // namespace Skyvane::Testing
