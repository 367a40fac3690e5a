// FatalError: a problem that leaves the game unable to go on, such as content it cannot run.
// Raise it where the problem is found; each program's frame loop asks Raised() after a frame and ends with the
// message (the desktop and headless programs exit 2, the web build shows it on the page) instead of hanging.
#pragma once
#include <optional>
#include <string>

namespace Skyvane::Engine {

class FatalError {
public:
    // Logs the message as an error and remembers it; the first message raised is the one the program ends with.
    static void Raise(const std::string& message);
    // The message of the first problem raised, if any.
    static const std::optional<std::string>& Raised();
    // Forgets a raised problem (tests that raise one on purpose).
    static void Clear();
};

}  // namespace Skyvane::Engine
