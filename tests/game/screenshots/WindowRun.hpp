// WindowRun: runs the skyvane program in window mode on a given X display, with a time limit, and keeps what it
// printed and its trace lines. Use Run({"--frames", "100", ...}); the program's path comes from the build.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildRun.hpp"

namespace Skyvane::Testing {

struct WindowRun : ChildRun {
    // Runs the program with `args` plus a trace file in `workDir`, on `display`, with sound on SDL's dummy driver.
    static WindowRun Run(const std::vector<std::string>& args, const std::string& display, const std::string& workDir,
                         int timeLimitSeconds = 60);

    // The first trace line of that type (and state, for "state" lines), or null.
    const nlohmann::json* Find(const std::string& type, const std::string& state = "") const;
    int Count(const std::string& type) const;
};

}  // namespace Skyvane::Testing
