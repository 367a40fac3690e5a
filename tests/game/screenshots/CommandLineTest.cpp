// The program's command line as a person meets it: --help lists the controls, and a screenshot it could not
// take is refused up front rather than silently skipped.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "WindowRun.hpp"

namespace Skyvane::Testing {
namespace {

namespace fs = std::filesystem;

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(SKYVANE_PROGRAM).empty()) GTEST_SKIP() << "SKIPPED: this build has no window program";
        std::string pattern = (fs::temp_directory_path() / "skyvane-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _work = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        if (!_work.empty()) fs::remove_all(_work, ec);
    }
    // No display is needed: none of these runs opens a window.
    WindowRun Run(const std::vector<std::string>& args) { return WindowRun::Run(args, "", _work.string(), 30); }
    fs::path _work;
};

TEST_F(CommandLineTest, HelpListsTheControls) {
    WindowRun run = Run({"--help"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* control : {"left mouse button", "Space or Up", "Down", "F11", "--screenshot"})
        EXPECT_NE(run.output.find(control), std::string::npos) << control << " missing from\n" << run.output;
}

TEST_F(CommandLineTest, AScreenshotThatCouldNotBeTakenIsRefused) {
    const std::string picture = (_work / "shot.png").string();
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Case& c : {Case{{"--screenshot", picture}, "--screenshot needs --frames N"},
                          Case{{"--headless", "--frames", "5", "--screenshot", picture}, "--screenshot needs the window"}}) {
        WindowRun run = Run(c.args);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(picture));
    }
}

}  // namespace
}  // namespace Skyvane::Testing
