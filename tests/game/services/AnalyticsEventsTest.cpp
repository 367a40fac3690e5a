/*
 * Checks the numbers in the level events: rounding, progress percentages and the exact parameters
 * sent. The event tests fix the clock with Now, call AnalyticsEvents and read what the fixture's
 * capture took from the trace; the rounding tests need neither. Parameters are compared as dumped
 * text, so their order counts as well as their values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "game/core/GameData.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "tests/game/services/AnalyticsCapture.hpp"

namespace Skyvane::Testing {
namespace {

class AnalyticsEventsTest : public ::testing::Test {
protected:
    // Time stands still at this value until the next call. The lambda copies seconds because it
    // runs after Now has returned.
    void Now(float seconds) {
        Engine::Time::SetRealtimeSource([seconds] { return seconds; });
    }
    AnalyticsCapture capture;
};

TEST(RoundHalfToEvenTest, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double value;
        int32_t rounded;
    };
    // 2.5 must give 2, where rounding halves up would give 3; 2.4999 and 2.5001 show that only
    // exact halves are drawn to the even side.
    for (const Case c : {Case{2.5, 2}, {3.5, 4}, {12.5, 12}, {0.5, 0}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                         {2.4999, 2}, {2.5001, 3}, {39.6, 40}, {7.0, 7}}) {
        EXPECT_EQ(AnalyticsEvents::RoundHalfToEven(c.value), c.rounded) << c.value;
    }
}

// A zero-length path gives 0/0 or x/0; the event still carries a defined integer.
TEST(RoundHalfToEvenTest, NonFiniteAndHugeValuesStayDefined) {
    EXPECT_EQ(AnalyticsEvents::RoundHalfToEven(std::nan("")), 0);
    // Out-of-range values stop at the int32_t limits: -1e12 lies far below -2147483648.
    EXPECT_EQ(AnalyticsEvents::RoundHalfToEven(std::numeric_limits<double>::infinity()),
              std::numeric_limits<int32_t>::max());
    EXPECT_EQ(AnalyticsEvents::RoundHalfToEven(-1e12), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(AnalyticsEvents::ProgressPercent(0.0f, 0.0f), 0);
}

// Dying 12.5 s after set-up at 40 % of the path: time 12 (half to even), progress 40, parameters in order.
TEST_F(AnalyticsEventsTest, LostRaceReportsLevelResultTimeAndProgressInOrder) {
    GameData data;
    data.Level = 3;
    data.LevelStartTime = 2.0f;
    Now(14.5f);
    AnalyticsEvents::LevelLost(data, 20.0f, 50.0f);

    ASSERT_EQ(capture.sent.size(), 1u);  // sent at once, not left in the buffer
    EXPECT_EQ(Engine::Analytics::Pending(), 0u);
    EXPECT_EQ(capture.sent[0]["name"], "level_finish");
    EXPECT_EQ(capture.sent[0]["params"].dump(), R"({"level":3,"result":"lose","time":12,"progress":40})");
}

TEST_F(AnalyticsEventsTest, ProgressIsAShareOfTheFullLength) {
    EXPECT_EQ(AnalyticsEvents::ProgressPercent(12.5f, 50.0f), 25);
    EXPECT_EQ(AnalyticsEvents::ProgressPercent(50.0f, 50.0f), 100);
    // 0.625 of the way: 62.5 % goes to 62.
    EXPECT_EQ(AnalyticsEvents::ProgressPercent(31.25f, 50.0f), 62);
}

TEST_F(AnalyticsEventsTest, WonRaceAlwaysReportsFullProgressAndStartCarriesTheLevel) {
    GameData data;
    data.Level = 0;
    data.LevelStartTime = 1.0f;
    Now(4.5f);  // 3.5 s goes to 4
    AnalyticsEvents::LevelStart(0);
    // LevelWon is given no distance, so progress is 100 regardless; the time is 4.5 - 1.0 = 3.5,
    // which goes to the even 4.
    AnalyticsEvents::LevelWon(data);

    ASSERT_EQ(capture.sent.size(), 2u);
    EXPECT_EQ(capture.sent[0]["name"], "level_start");
    EXPECT_EQ(capture.sent[0]["params"].dump(), R"({"level":0})");
    EXPECT_EQ(capture.sent[1]["params"].dump(), R"({"level":0,"result":"win","time":4,"progress":100})");
}

}  // namespace
}  // namespace Skyvane::Testing
