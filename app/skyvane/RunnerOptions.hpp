// RunnerOptions: the command line of the skyvane program (window or --headless), parsed with clear errors.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Skyvane {

struct RunnerOptions {
    bool headless = false;
    bool autopilot = false;
    bool fullscreen = false;
    bool help = false;
    long long frames = -1;            // -1: until quit (window) / default length (headless)
    float dt = 1.0f / 60.0f;
    std::optional<uint32_t> seed;     // the race's random source; none = from the system's entropy
    std::string scene;                // start scene; empty = the boot scene
    std::string dataDir;              // preferences and analytics; empty = the user's data folder
    std::string assetsDir;            // empty = the default assets root
    std::string inputScript;
    std::string trace;                // "-" = standard output
    std::string screenshot;
    int width = 540, height = 960;
    float renderScale = 0.0f;         // the 3D scene's resolution, 0.25..1; 0: follows the frame time (1 with --screenshot)
    bool shadows = true;

    // Parses argv; on a bad command line returns the one-line error to print (exit code 2).
    static std::optional<std::string> Parse(int argc, char** argv, RunnerOptions& out);
    // The options, then the window's controls.
    static std::string Usage();
    // Whether this build has the debug screen's keys (development builds).
    static bool DebugKeys();
};

}  // namespace Skyvane
