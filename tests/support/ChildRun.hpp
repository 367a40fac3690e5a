// ChildRun: starts a program with its output in a file, waits for it within a time limit (killing it past that),
// and reads back what it printed and the JSON lines of its trace. The test runners of the headless and the
// window program build on it.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Skyvane::Testing {

struct ChildRun {
    int exitCode = -1;  // -1 when it did not finish in time or could not start
    bool timedOut = false;
    std::string output;  // standard output and error together
    std::vector<nlohmann::json> trace;

    // Runs argv (argv[0] is the program's path) with stdout and stderr in outputFile; inChild runs in the child
    // just before the program starts (to set its environment); then reads outputFile and traceFile.
    static ChildRun Run(std::vector<std::string> argv, const std::string& outputFile, const std::string& traceFile,
                        int timeLimitSeconds, const std::function<void()>& inChild = {});

    // Whether a trace line is of that type (and state, for "state" lines; empty: any).
    static bool IsLine(const nlohmann::json& line, const std::string& type, const std::string& state = "");
};

}  // namespace Skyvane::Testing
