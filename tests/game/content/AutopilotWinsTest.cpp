// Every shipped level is won by the autopilot, one after another from the boot scene, at three frame rates:
// the loading and egg screens are tapped away, each level reports its start and its win, and a level that is
// lost or takes too long names itself, the frame and what the bird flew into.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

class AutopilotWinsTest : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotWinsTest, WinsEveryShippedLevelInARow) {
    const int fps = GetParam();
    const float dt = 1.0f / static_cast<float>(fps);
    GameRun run;
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    run.Start("Boot");

    size_t won = 0;
    long long levelFrom = 0;
    int starts = 0;
    const long long patience = 120LL * fps;  // the longest level flies for a minute
    while (won < levels.size()) {
        const size_t seen = run.trace.size();
        run.Frame(dt);
        const std::string name = levels[won] + " (level " + std::to_string(won) + ", " + std::to_string(fps) + " fps)";
        for (size_t i = seen; i < run.trace.size(); ++i) {
            const auto& line = run.trace[i];
            if (line.value("type", "") != "analytics") continue;
            const auto& params = line["params"];
            if (line["name"] == "level_start") {
                ++starts;
                ASSERT_EQ(params["level"], static_cast<int>(won)) << name << ": started the wrong level at frame " << line["frame"];
                levelFrom = run.frame();
            } else if (line["name"] == "level_finish") {
                if (params["result"] != "win") {
                    std::ostringstream hit;
                    for (const auto& l : run.trace)
                        if (l.value("type", "") == "autopilot" && l.contains("hit")) hit << " " << l.dump();
                    FAIL() << name << " lost at frame " << line["frame"] << " with progress " << params["progress"]
                           << ";" << hit.str();
                }
                EXPECT_EQ(params["level"], static_cast<int>(won)) << name;
                EXPECT_EQ(params["progress"], 100) << name;
                ++won;
            }
        }
        if (won < levels.size() && run.frame() - levelFrom > patience)
            FAIL() << name << " not won by frame " << run.frame() << " (started at frame " << levelFrom << ")";
    }
    // One start per level: no level was replayed. The first win hatches nothing yet but brings the egg screen,
    // which only a tap on its button leaves.
    EXPECT_EQ(starts, static_cast<int>(levels.size()));
    int eggTaps = 0;
    for (const auto& l : run.trace)
        if (l.value("type", "") == "autopilot" && l.value("tap", "") == "egg") ++eggTaps;
    EXPECT_EQ(eggTaps, 1);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, AutopilotWinsTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Skyvane::Testing
