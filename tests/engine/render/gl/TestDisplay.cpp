/*
 * Finds or creates an X display once per process and remembers the outcome, so later calls to
 * Available answer from the stored state. A display already in DISPLAY is tried first by starting
 * SDL video on it; failing that, an Xvfb child is started and DISPLAY is pointed at it. The
 * child's pid is kept until Stop, which a registered test environment calls after the last test.
 */
#include "TestDisplay.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Skyvane::Engine::Testing {
namespace {

struct State {
    bool checked = false;
    bool available = false;
    std::string reason;
    pid_t xvfb = -1;
};
// A function-local static is built on first use, so callers need not care about initialization
// order between files.
State& state() {
    static State s;
    return s;
}

bool CanOpenWindow() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

std::string FindXvfb() {
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
        if (std::filesystem::exists(p)) return p.string();
    }
    return "";
}

// Starts Xvfb on a free display number it picks itself (-displayfd) and returns that number, or -1.
int StartXvfb(const std::string& binary, pid_t& pid) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execl(binary.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x1400x24", "-nolisten", "tcp", "-noreset", nullptr);
        // Reached only if execl failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies early gives end of file at once
    // instead of a full timeout.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    std::string number;
    // The 10-second limit applies to each byte; "99" and a newline yield number = "99".
    pollfd p{fds[0], POLLIN, 0};
    char c;
    // Xvfb writes the number and a newline once it accepts clients.
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
        return -1;
    }
    return std::atoi(number.c_str());
}

class StopXvfb : public ::testing::Environment {
public:
    void TearDown() override { TestDisplay::Stop(); }
};
// Initialized before main runs, in time for the environment to be registered; googletest takes
// ownership of the object.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new StopXvfb);

}  // namespace

bool TestDisplay::Available() {
    State& s = state();
    if (s.checked) return s.available;
    // Set before trying, so a failure is remembered too and not retried.
    s.checked = true;
    // The final 0 keeps a driver the caller has already chosen.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    const char* display = std::getenv("DISPLAY");
    if (display && *display && CanOpenWindow()) return s.available = true;
    std::string xvfb = FindXvfb();
    if (xvfb.empty()) {
        s.reason = "no display: DISPLAY is not usable and Xvfb is not installed (scripts/setup installs it)";
        return false;
    }
    int number = StartXvfb(xvfb, s.xvfb);
    if (number < 0) {
        s.reason = "no display: Xvfb did not start";
        return false;
    }
    // Must precede CanOpenWindow, because SDL reads DISPLAY when video starts.
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    s.available = CanOpenWindow();
    if (!s.available) s.reason = std::string("no display: SDL cannot use the Xvfb display: ") + SDL_GetError();
    return s.available;
}

const std::string& TestDisplay::Reason() { return state().reason; }

void TestDisplay::Stop() {
    State& s = state();
    // kill with -1 would signal every process it may reach, so the check matters; it also makes a
    // second Stop do nothing.
    if (s.xvfb > 0) {
        kill(s.xvfb, SIGTERM);
        waitpid(s.xvfb, nullptr, 0);
        s.xvfb = -1;
    }
}

}  // namespace Skyvane::Engine::Testing
