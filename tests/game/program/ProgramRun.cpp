/*
 * Starts the headless program through ChildRun, fixed options first and the caller's after them,
 * and filters the resulting trace by line type and state.
 */
#include "ProgramRun.hpp"

namespace Skyvane::Testing {

ProgramRun ProgramRun::Run(const std::vector<std::string>& args, const std::string& workDir, int timeLimitSeconds) {
    const std::string outputFile = workDir + "/output.txt", traceFile = workDir + "/trace.jsonl";
    std::vector<std::string> argv = {SKYVANE_PROGRAM, "--headless", "--trace", traceFile};
    argv.insert(argv.end(), args.begin(), args.end());
    ProgramRun run;
    // Assigns just the base part, since ChildRun::Run returns the base type; ProgramRun has no
    // fields of its own.
    static_cast<ChildRun&>(run) = ChildRun::Run(argv, outputFile, traceFile, timeLimitSeconds);
    return run;
}

std::vector<nlohmann::json> ProgramRun::Lines(const std::string& type, const std::string& state) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : trace)
        if (IsLine(line, type, state)) found.push_back(line);
    return found;
}

}  // namespace Skyvane::Testing
