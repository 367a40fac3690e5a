#include "ProgramRun.hpp"

#include "tests/support/ChildRun.hpp"

namespace Skyvane::Testing {

ProgramRun ProgramRun::Run(const std::vector<std::string>& args, const std::string& workDir, int timeLimitSeconds) {
    const std::string outputFile = workDir + "/output.txt", traceFile = workDir + "/trace.jsonl";
    std::vector<std::string> argv = {SKYVANE_PROGRAM, "--headless", "--trace", traceFile};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildRun child = ChildRun::Run(argv, outputFile, traceFile, timeLimitSeconds);
    ProgramRun run;
    run.exitCode = child.exitCode;
    run.timedOut = child.timedOut;
    run.output = child.output;
    run.trace = child.trace;
    return run;
}

std::vector<nlohmann::json> ProgramRun::Lines(const std::string& type, const std::string& state) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& line : trace)
        if (line.is_object() && line.value("type", "") == type && (state.empty() || line.value("state", "") == state))
            found.push_back(line);
    return found;
}

}  // namespace Skyvane::Testing
