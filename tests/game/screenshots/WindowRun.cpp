/*
 * Starts the program with a trace file and a chosen X display, then searches the trace lines it
 * left.
 */
#include "WindowRun.hpp"

#include <cstdlib>

namespace Skyvane::Testing {

WindowRun WindowRun::Run(const std::vector<std::string>& args, const std::string& display, const std::string& workDir,
                         int timeLimitSeconds) {
    const std::string outputFile = workDir + "/output.txt", traceFile = workDir + "/trace.jsonl";
    std::vector<std::string> argv = {SKYVANE_PROGRAM, "--trace", traceFile};
    argv.insert(argv.end(), args.begin(), args.end());
    WindowRun run;
    // Assigning through the base reference fills the ChildRun part of run. SDL_VIDEODRIVER keeps a
    // value that is already set (overwrite flag 0), while DISPLAY and the audio driver are
    // replaced.
    static_cast<ChildRun&>(run) = ChildRun::Run(argv, outputFile, traceFile, timeLimitSeconds, [&display] {
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    });
    return run;
}

// The pointer refers into trace, so it must not outlive this run.
const nlohmann::json* WindowRun::Find(const std::string& type, const std::string& state) const {
    for (const nlohmann::json& line : trace)
        if (IsLine(line, type, state)) return &line;
    return nullptr;
}

int WindowRun::Count(const std::string& type) const {
    int n = 0;
    for (const nlohmann::json& line : trace)
        if (IsLine(line, type)) ++n;
    return n;
}

}  // namespace Skyvane::Testing
