// The real game in its window (under Xvfb when there is no display): pictures of the first level's menu and of a
// flight with bots are written, and they show a drawn world, not a blank or stuck screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "Picture.hpp"
#include "WindowRun.hpp"
#include "XvfbDisplay.hpp"

namespace Skyvane::Testing {
namespace {

namespace fs = std::filesystem;

// Clear sky: blue well above red, and not dark.
bool Sky(const glm::vec3& c) { return c.b > c.r + 0.1f && c.b >= c.g && c.b > 0.45f; }
// Grass: green above both red and blue.
bool Grass(const glm::vec3& c) { return c.g > c.r + 0.04f && c.g > c.b + 0.1f; }
// The first skin's yellow feathers, lit or in shade.
bool Golden(const glm::vec3& c) { return c.r > 0.55f && c.g > 0.35f && c.b < 0.35f && c.r > c.g && c.r > c.b + 0.3f; }

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(SKYVANE_PROGRAM).empty()) GTEST_SKIP() << "SKIPPED: window screenshots: this build has no window";
        _display = XvfbDisplay::Name();
        if (_display.empty()) GTEST_SKIP() << "SKIPPED: window screenshots: " << XvfbDisplay::Reason();
        std::string pattern = (fs::temp_directory_path() / "skyvane-shot-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _work = pattern;
        // The pictures stay beside the test program for a look; the run's own files go away.
        _shots = fs::absolute("screenshots");
        fs::create_directories(_shots);
    }
    void TearDown() override {
        std::error_code ec;
        if (!_work.empty()) fs::remove_all(_work, ec);
    }

    // A fresh player (empty data folder) playing `frames` frames; the last one is written to `picture`.
    WindowRun Play(const std::string& picture, std::vector<std::string> args) {
        const std::string path = (_shots / picture).string();
        fs::remove(path);
        args.insert(args.end(), {"--screenshot", path, "--data-dir", _work.string() + "/data"});
        WindowRun run = WindowRun::Run(args, _display, _work.string());
        std::cout << "screenshot: " << path << '\n';
        // The program's errors fail the test as a test's own do (they reach its trace as "error" lines).
        EXPECT_EQ(run.Count("error"), 0) << "the program logged errors\n" << run.output;
        return run;
    }
    std::string Script(const std::string& text) {
        std::string path = _work.string() + "/input.txt";
        std::ofstream(path) << text;
        return path;
    }
    // What every picture of a level must show: the window's size, a real variety of colours, clear sky across the
    // top and grass in the lower part.
    static void ExpectDrawnWorld(const Picture& p, const WindowRun& run) {
        ASSERT_EQ(p.width(), 540) << run.output;
        ASSERT_EQ(p.height(), 960) << run.output;
        EXPECT_GE(p.DistinctColours(), 150) << "too few colours for a drawn level\n" << run.output;
        EXPECT_GE(p.Share({0.0f, 0.0f, 1.0f, 0.05f}, Sky), 0.95f) << "no sky across the top\n" << run.output;
        EXPECT_GE(p.Share({0.0f, 0.7f, 1.0f, 1.0f}, Grass), 0.2f) << "no ground below\n" << run.output;
    }

    std::string _display;
    fs::path _work, _shots;
};

TEST_F(ScreenshotTest, MenuOfTheFirstLevel) {
    // One tap sends the loading screen away once the level is there; the menu then waits for the first flight.
    WindowRun run = Play("menu.png", {"--frames", "120", "--input", Script("60 began 540 960\n61 ended 540 960\n")});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    bool firstLevel = false;
    for (const nlohmann::json& line : run.trace)
        firstLevel = firstLevel || (line.value("type", "") == "scene" && line.value("name", "") == "Level01");
    EXPECT_TRUE(firstLevel) << "a fresh player starts on the first level";
    ASSERT_NE(run.Find("state", "BeforeFly"), nullptr) << "the level never reached its menu\n" << run.output;
    EXPECT_EQ(run.Find("state", "Fly"), nullptr) << "the tap on the loading screen must not start the flight";

    Picture p = Picture::Load((_shots / "menu.png").string());
    ExpectDrawnWorld(p, run);
    // The player's bird sits on its perch in the middle of the screen.
    EXPECT_GE(p.Share({0.35f, 0.45f, 0.65f, 0.6f}, Golden), 0.02f) << "no bird on the perch\n" << run.output;
}

TEST_F(ScreenshotTest, FlightWithBots) {
    // The autopilot taps the loading screen and the menu away and flies; at 30 frames a second the bots have
    // faded in by the last frame.
    WindowRun run = Play("flight.png", {"--frames", "200", "--dt", "0.0333333", "--autopilot"});
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json* fly = run.Find("state", "Fly");
    ASSERT_NE(fly, nullptr) << "the flight never started\n" << run.output;
    int bots = 0;
    for (const nlohmann::json& line : run.trace)
        if (line.value("type", "") == "spawn" && !line.value("player", true)) ++bots;
    EXPECT_EQ(bots, 2) << "both bots fly with the player";
    EXPECT_EQ(run.Find("state", "Dead"), nullptr) << "the bird must still be flying in the picture";
    EXPECT_LE(fly->value("frame", 0), 200 - 90) << "too little of the flight before the picture";

    Picture p = Picture::Load((_shots / "flight.png").string());
    ExpectDrawnWorld(p, run);
    // The player's bird, seen from behind and above, in the middle of the lower half.
    EXPECT_GE(p.Share({0.3f, 0.5f, 0.7f, 0.75f}, Golden), 0.02f) << "no bird in flight\n" << run.output;
}

}  // namespace
}  // namespace Skyvane::Testing
