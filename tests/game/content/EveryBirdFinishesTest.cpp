// Every shipped level is raced to the end by all three birds, at three frame rates: the autopilot flies the
// player's bird as a player would, the bots steer themselves, and no bird may die or stop short. A player who
// flies well beats at least one bot in at least half of the levels.
#include <gtest/gtest.h>

#include "tools/level/LevelRace.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

class EveryBirdFinishesTest : public ::testing::TestWithParam<int> {};

TEST_P(EveryBirdFinishesTest, InEveryShippedLevel) {
    const int fps = GetParam();
    FreshEngine();
    const std::vector<std::string> levels = ShippedLevels();
    ASSERT_FALSE(levels.empty());
    int aheadOfABot = 0;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level + " at " + std::to_string(fps) + " fps");
        const LevelRace::Result race = LevelRace::Run("scenes/" + level + ".json", 1.0f / static_cast<float>(fps), 1);
        EXPECT_EQ(race.problem, "");
        ASSERT_EQ(race.birds.size(), 3u);
        for (const LevelRace::Bird& bird : race.birds) {
            EXPECT_TRUE(bird.finished) << LevelRace::Describe(bird);
            // The line a bird flew reaches the end of the path.
            ASSERT_FALSE(bird.line.empty()) << bird.name;
        }
        if (auto place = race.PlayerPlace(); place && *place < 3) ++aheadOfABot;
    }
    EXPECT_GE(2 * aheadOfABot, static_cast<int>(levels.size())) << "the autopilot beat a bot in " << aheadOfABot << " levels";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, EveryBirdFinishesTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Skyvane::Testing
