#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/services/AutopilotPlanner.hpp"

namespace Skyvane {
namespace {

// A straight, level path along +Z at height 0, one point per unit.
std::vector<glm::vec3> StraightPath(int length) {
    std::vector<glm::vec3> points;
    for (int i = 0; i <= length; ++i) points.push_back({0.0f, 0.0f, static_cast<float>(i)});
    return points;
}

// Something deadly across the path from one distance to another, between two heights.
struct Block {
    float from, to, low, high;
};

// The ground at -20 and the blocks, as the probe reports them; counts the columns measured.
AutopilotPlanner::Probe Scenery(std::vector<Block> blocks, int* calls = nullptr) {
    return [blocks, calls](const glm::vec3& p, std::vector<HeightSpan>& spans) {
        if (calls) ++*calls;
        spans.push_back({-std::numeric_limits<float>::infinity(), -20.0f});
        for (const Block& b : blocks)
            if (p.z >= b.from && p.z <= b.to) spans.push_back({b.low, b.high});
    };
}

struct Flight {
    float height;          // where the bird ended
    bool touched = false;  // whether its body met a block or the ground
    std::string where;
};

// Flies the planner's deflections under the race's movement rules (climb 8, dive 10, the ceiling 10 above the
// path) for a bird of radius 0.45, and tells whether it ever touched a block.
Flight Fly(AutopilotPlanner& planner, const std::vector<glm::vec3>& path, const std::vector<Block>& blocks, float start,
           float until, float dt, float speed = 10.0f) {
    AutopilotPlanner::Bird bird;
    bird.points = &path;
    bird.height = start;
    bird.forward = speed;
    bird.up = 8.0f;
    bird.down = 10.0f;
    float distance = 0.0f;
    Flight flight{start, false, {}};
    while (distance < until) {
        bird.index = static_cast<int>(std::floor(distance));
        bird.point = {0.0f, 0.0f, distance};
        const float input = planner.Steer(bird);
        EXPECT_NE(input, 0.0f);  // 0 would let the bird fall
        EXPECT_LE(std::fabs(input), 1.0f);
        const float vertical = input > 0 ? input * bird.up : input * bird.down;
        const float travel = dt * bird.forward, v = std::clamp(vertical * dt, -travel, travel);
        distance += std::sqrt(travel * travel - v * v);
        bird.height = std::min(bird.height + v, bird.maxHeight);
        flight.height = bird.height;
        bool hit = bird.height < -20.0f + 0.45f;
        for (const Block& b : blocks)
            hit = hit || (distance >= b.from - 0.45f && distance <= b.to + 0.45f && bird.height >= b.low - 0.45f &&
                          bird.height <= b.high + 0.45f);
        if (hit) {
            flight.touched = true;
            flight.where = "at distance " + std::to_string(distance) + " height " + std::to_string(bird.height);
            return flight;
        }
    }
    return flight;
}

struct Course {
    const char* name;
    std::vector<Block> blocks;
    float speed;
};

TEST(AutopilotPlannerTest, FliesEveryKindOfGateAtEveryFrameRate) {
    const auto path = StraightPath(140);
    const std::vector<Course> courses = {
        {"a dive under an arch", {{30, 36, -2.0f, 12.0f}}, 10.0f},
        {"a climb over a rock", {{30, 38, -25.0f, 3.0f}}, 10.0f},
        {"a window low, then a climb", {{30, 34, -25.0f, -6.0f}, {30, 34, -1.0f, 12.0f}, {60, 64, -25.0f, 4.0f}}, 10.0f},
        {"a climb, a dive and a climb", {{25, 30, -25.0f, 3.0f}, {50, 55, -3.0f, 12.0f}, {80, 86, -25.0f, 4.5f}}, 10.0f},
        {"the same while boosted", {{25, 30, -25.0f, 3.0f}, {50, 55, -3.0f, 12.0f}, {80, 86, -25.0f, 4.5f}}, 14.0f},
        {"a long low tunnel", {{30, 70, -25.0f, -12.0f}, {30, 70, -7.0f, 12.0f}}, 10.0f},
    };
    for (const Course& course : courses)
        for (float fps : {30.0f, 60.0f, 120.0f}) {
            AutopilotPlanner planner(Scenery(course.blocks));
            Flight flight = Fly(planner, path, course.blocks, 0.0f, 120.0f, 1.0f / fps, course.speed);
            EXPECT_FALSE(flight.touched) << course.name << " at " << fps << " fps: touched " << flight.where;
            EXPECT_FALSE(planner.cornered()) << course.name;
            // Back near the path's height (preferred one above it) once the way is clear.
            EXPECT_NEAR(flight.height, 1.0f, 0.75f) << course.name << " at " << fps << " fps";
        }
}

TEST(AutopilotPlannerTest, AWallWithNoGapCornersTheBirdButStillSteers) {
    const auto path = StraightPath(60);
    const std::vector<Block> wall = {{20, 24, -25.0f, 20.0f}};
    AutopilotPlanner planner(Scenery(wall));
    AutopilotPlanner::Bird bird;
    bird.points = &path;
    bird.point = {0, 0, 10};
    bird.index = 10;
    const float input = planner.Steer(bird);
    EXPECT_TRUE(planner.cornered());
    EXPECT_NE(input, 0.0f);
}

TEST(AutopilotPlannerTest, EachColumnIsMeasuredOnceUntilThePathChanges) {
    const auto path = StraightPath(100);
    int calls = 0;
    const std::vector<Block> none;
    AutopilotPlanner planner(Scenery(none, &calls));
    Fly(planner, path, none, 0.0f, 80.0f, 1.0f / 60.0f);
    const size_t columns = planner.measuredColumns();
    // 80 units flown plus the look-ahead, every half unit; three lines per column (the path and either side).
    EXPECT_GE(columns, 190u);
    EXPECT_LE(columns, 200u);
    EXPECT_EQ(calls, static_cast<int>(3 * columns));

    const auto other = StraightPath(100);  // another level's path: measured afresh
    AutopilotPlanner::Bird bird;
    bird.points = &other;
    planner.Steer(bird);
    EXPECT_LT(planner.measuredColumns(), 60u);
}

}  // namespace
}  // namespace Skyvane
