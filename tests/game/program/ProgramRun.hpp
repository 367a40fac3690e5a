// ProgramRun: runs the headless skyvane program as a player's machine would, with a time limit, and keeps its
// exit code, what it printed and its trace lines. Use Run({"--frames", "100", ...}, workDir).
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/ChildRun.hpp"

namespace Skyvane::Testing {

struct ProgramRun : ChildRun {
    // Runs `skyvane --headless --trace <workDir>/trace.jsonl args...`.
    static ProgramRun Run(const std::vector<std::string>& args, const std::string& workDir, int timeLimitSeconds = 50);

    // The trace lines of that type (and state, for "state" lines).
    std::vector<nlohmann::json> Lines(const std::string& type, const std::string& state = "") const;
};

}  // namespace Skyvane::Testing
