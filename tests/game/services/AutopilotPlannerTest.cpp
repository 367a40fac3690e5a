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

// Deadly things along the straight path: the ground at -20 and boxes given by path distance and heights.
struct Block {
    float from, to, low, high;
};

AutopilotPlanner::Probe Scenery(std::vector<Block> blocks, int* calls = nullptr) {
    return [blocks, calls](const glm::vec3& p, std::vector<HeightSpan>& spans) {
        if (calls) ++*calls;
        spans.push_back({-std::numeric_limits<float>::infinity(), -20.0f});
        for (const Block& b : blocks)
            if (p.z >= b.from && p.z <= b.to) spans.push_back({b.low, b.high});
    };
}

// Flies the planner's deflections through the race's own movement rules (speed 10, climb 8, dive 10, 60 fps)
// and returns the heights met at each distance; fails if the bird touches a block.
float FlyThrough(AutopilotPlanner& planner, const std::vector<glm::vec3>& path, const std::vector<Block>& blocks,
                 float startHeight, float until, float dt = 1.0f / 60.0f) {
    AutopilotPlanner::Bird bird;
    bird.points = &path;
    bird.height = startHeight;
    bird.forward = 10.0f;
    bird.up = 8.0f;
    bird.down = 10.0f;
    float distance = 0.0f;
    while (distance < until) {
        bird.index = static_cast<int>(std::floor(distance));
        bird.point = {0.0f, 0.0f, distance};
        float input = planner.Steer(bird);
        EXPECT_NE(input, 0.0f);
        float vertical = input > 0 ? input * bird.up : input * bird.down;
        float travel = dt * bird.forward, v = std::clamp(vertical * dt, -travel, travel);
        distance += std::sqrt(travel * travel - v * v);
        bird.height = std::min(bird.height + v, bird.maxHeight);
        for (const Block& b : blocks)
            if (distance >= b.from - 0.45f && distance <= b.to + 0.45f && bird.height >= b.low - 0.45f && bird.height <= b.high + 0.45f) {
                ADD_FAILURE() << "touched the block at " << b.from << " flying at " << bird.height << " at distance " << distance;
                return bird.height;
            }
    }
    return bird.height;
}

TEST(AutopilotPlannerTest, DivesUnderAndClimbsOverInTime) {
    const auto path = StraightPath(120);
    // An arch whose underside is at -2 (dive), then a rock whose top is at 3 (climb), then open sky.
    const std::vector<Block> blocks = {{30, 36, -2.0f, 12.0f}, {60, 66, -25.0f, 3.0f}};
    AutopilotPlanner planner(Scenery(blocks));
    FlyThrough(planner, path, blocks, 0.0f, 110.0f);
}
}  // namespace
}  // namespace Skyvane
