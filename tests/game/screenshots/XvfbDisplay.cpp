/*
 * Finds an X display once per process and remembers the outcome, success or failure, in one shared
 * State. Name takes DISPLAY if it is set; otherwise it forks Xvfb and reads the display number
 * from a pipe. A global test environment calls Stop after the tests, which ends only an Xvfb
 * started here.
 */
#include "XvfbDisplay.hpp"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Skyvane::Testing {
namespace {

struct State {
    bool checked = false;
    std::string name;
    std::string reason;
    pid_t xvfb = -1;
};
State& state() {
    static State s;
    return s;
}

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (std::filesystem::exists(p)) return p.string();
    }
    return "";
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it accepts clients.
std::string Start(const std::string& binary, pid_t& pid, std::string& reason) {
    int fds[2];
    if (pipe(fds) != 0) {
        reason = "no display: cannot make a pipe for Xvfb";
        return "";
    }
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // The write end stays open across execl, as pipe sets no close-on-exec flag, so Xvfb can
        // use it by number.
        std::string fd = std::to_string(fds[1]);
        execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp",
              "-noreset", static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stream buffers inherited
        // from the test program.
        _exit(127);
    }
    // If the parent kept its copy of the write end, an Xvfb that died would show as a 15-second
    // wait instead of an immediate end of file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        reason = "no display: cannot start Xvfb";
        return "";
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 15000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
        reason = "no display: Xvfb did not start (try it by hand: Xvfb :99 -screen 0 800x1400x24 -nolisten tcp)";
        return "";
    }
    return ":" + number;
}

class StopAtExit : public ::testing::Environment {
public:
    void TearDown() override { XvfbDisplay::Stop(); }
};
// googletest owns the object and needs it before RUN_ALL_TESTS, which static initialisation
// ensures.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new StopAtExit);

}  // namespace

const std::string& XvfbDisplay::Name() {
    State& s = state();
    if (s.checked) return s.name;
    s.checked = true;
    if (const char* display = std::getenv("DISPLAY"); display && *display) return s.name = display;
    std::string binary = FindXvfb();
    if (binary.empty()) {
        s.reason = "no display: DISPLAY is unset and Xvfb is not installed (scripts/setup installs it)";
        return s.name;
    }
    return s.name = Start(binary, s.xvfb, s.reason);
}

const std::string& XvfbDisplay::Reason() { return state().reason; }

void XvfbDisplay::Stop() {
    State& s = state();
    if (s.xvfb > 0) {
        kill(s.xvfb, SIGTERM);
        // Reaps the child so that no zombie remains.
        waitpid(s.xvfb, nullptr, 0);
        s.xvfb = -1;
    }
}

}  // namespace Skyvane::Testing
