/*
 * Forks a child whose stdout and stderr go to a file, polls it until it exits or its time is up,
 * then reads back that file and the trace. Because output goes to a file and not a pipe, a child
 * that prints a lot never blocks on a parent that is only waiting. A child that cannot be forked
 * returns early with no files read.
 */
#include "ChildRun.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace Skyvane::Testing {

ChildRun ChildRun::Run(std::vector<std::string> argv, const std::string& outputFile, const std::string& traceFile,
                       int timeLimitSeconds, const std::function<void()>& inChild) {
    ChildRun run;
    std::vector<char*> cargv;
    for (std::string& a : argv) cargv.push_back(a.data());
    // execv needs a closing null pointer.
    cargv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            dup2(fd, 1);
            dup2(fd, 2);
            close(fd);
        }
        if (inChild) inChild();
        execv(cargv[0], cargv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    if (pid < 0) {
        run.output = "cannot start " + argv[0];
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Reaps the killed child; exitCode stays -1.
            waitpid(pid, &status, 0);
            run.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Death by a signal becomes 128 plus its number: SIGKILL (9) gives 137.
    if (!run.timedOut) run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::ifstream out(outputFile);
    std::stringstream text;
    text << out.rdbuf();
    run.output = text.str();
    std::ifstream trace(traceFile);
    // A line that does not parse is kept as a discarded value, which IsLine turns down.
    for (std::string line; std::getline(trace, line);)
        if (!line.empty()) run.trace.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

bool ChildRun::IsLine(const nlohmann::json& line, const std::string& type, const std::string& state) {
    return line.is_object() && line.value("type", "") == type && (state.empty() || line.value("state", "") == state);
}

}  // namespace Skyvane::Testing
