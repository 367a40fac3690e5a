// Fuzzes the headless runner's input-script parser: a script either parses into touches sorted by frame, each on
// a frame >= 1, or is refused naming its line.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/platform/headless/InputScript.hpp"
#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Input.hpp"

using Skyvane::Engine::InputScript;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    InputScript script;
    try {
        script = InputScript::Parse(in, "fuzz.txt");
    } catch (const std::exception&) {
        return 0;
    }
    long long previous = 1;
    for (const auto& touch : script.touches()) {
        if (touch.frame < previous) std::abort();
        previous = touch.frame;
    }
    // Played through the finger tracker, as the headless runner does, frame by frame.
    Skyvane::Engine::FingerTracker fingers;
    fingers.SetScreenSize(1080, 1920);
    for (const auto& touch : script.touches()) script.Feed(touch.frame, fingers);
    Skyvane::Engine::Input::Reset();
    return 0;
}
