#include "tools/level/generator/LevelPaths.hpp"

#include <algorithm>
#include <cmath>

#include "tools/level/LevelGenerator.hpp"
#include "tools/level/generator/LevelRandom.hpp"
#include "tools/level/generator/LevelRules.hpp"
#include "tools/level/generator/LevelTuning.hpp"
#include "tools/level/generator/WorldPalette.hpp"

namespace Skyvane::LevelTool {
namespace {

constexpr float kAccuracy = 500.0f;      // Configuration.SplineAccuracy
constexpr float kBoosterWindow = 0.03f;  // +- parameter kept clear around each booster (the race checks +- 0.02)
constexpr float kLeadStretch = 1.25f;    // length of the segments up to the second booster, to the others'
constexpr float kBoosterDrop = 5.0f;     // the second booster this much below the first and the third

void DrawFlightPath(LevelPaths& paths, const LevelRecipe& recipe, const LevelTuning& tune, const WorldPalette& palette,
                    LevelRandom& rng) {
    const int segments = std::max(5, static_cast<int>(std::lround(tune.length / 55.0f)));
    // The shape is drawn once; only the segment length is corrected until the length fits.
    std::vector<float> turns, heights;
    float heading = 0.0f, height = -1.5f;
    const float turn = (recipe.world == 0 ? 20.0f : 28.0f) + 10.0f * std::min(tune.difficulty, 1.0f);
    for (int i = 0; i < segments; ++i) {
        heading = std::clamp(heading + rng.Range(-turn, turn), -40.0f, 40.0f);
        height = std::clamp(height + rng.Range(-2.5f, 2.5f), palette.pathLow, palette.pathHigh);
        turns.push_back(heading);
        heights.push_back(i + 1 == segments ? std::max(height, -2.0f) : height);
    }
    // The bots look for a booster by the share of the path they have flown, the race puts it by the spline's
    // parameter. The segments up to the second booster are drawn longer than the rest, so the first two
    // boosters stand further on than the bots reckon: a bot turns for the next booster before it reaches
    // this one, and the first two boosters' heights differ by more than a bot's offset, so it flies past them.
    // A player who takes them gains on the bots; the third they all take.
    const int longUntil = static_cast<int>(kBoosterParameters[1] * static_cast<float>(segments));
    std::vector<float> share(static_cast<size_t>(segments), 1.0f);
    const float shorter = (static_cast<float>(segments) - kLeadStretch * static_cast<float>(longUntil + 1)) /
                          static_cast<float>(segments - longUntil - 1);
    for (int i = 0; i < segments; ++i) share[static_cast<size_t>(i)] = i <= longUntil ? kLeadStretch : shorter;
    // Knot i sits at parameter i / segments; the knot nearest each booster sets its height.
    const float boosterHeights[3] = {palette.pathHigh - 0.5f, palette.pathHigh - 0.5f - kBoosterDrop, palette.pathHigh - 0.5f};
    std::vector<glm::vec3>& points = paths.points;
    Engine::BezierCurve& curve = paths.flight;
    float segment = tune.length / static_cast<float>(segments);
    for (int attempt = 0; attempt < 6; ++attempt) {
        points.assign(1, glm::vec3(0.0f, -1.5f, 20.0f));
        for (int i = 0; i < segments; ++i) {
            float a = turns[static_cast<size_t>(i)] * kPi / 180.0f;
            glm::vec3 next = points.back() + glm::vec3(std::sin(a), 0.0f, std::cos(a)) * segment * share[static_cast<size_t>(i)];
            next.y = heights[static_cast<size_t>(i)];
            points.push_back(next);
        }
        curve.Knots = LevelPaths::SmoothKnots(points);
        float length = curve.ApproximateLength(0.0f, 1.0f, kAccuracy);
        segment *= tune.length / length;
        for (int k = 0; k < 3; ++k) {
            const int knot = std::clamp(static_cast<int>(std::lround(kBoosterParameters[k] * static_cast<float>(segments))), 1, segments - 1);
            heights[static_cast<size_t>(knot - 1)] += boosterHeights[k] - curve.PointAt(kBoosterParameters[k]).y;
        }
    }
    paths.flightLength = curve.ApproximateLength(0.0f, 1.0f, kAccuracy);
    paths.table = std::make_unique<LevelPathTable>(curve);
    for (float t : kBoosterParameters)
        paths.clearings.push_back({paths.table->DistanceAtParameter(t - kBoosterWindow), paths.table->DistanceAtParameter(t + kBoosterWindow)});
}

// From the flight path's end, a dip and a rise to the landing place 42 units on, on flattened ground.
void DrawLanding(LevelPaths& paths, const WorldPalette& palette) {
    const glm::vec3 end = paths.points.back();
    const glm::vec3 dir = paths.table->DirectionAt(paths.table->length(), true);
    paths.landingGround = palette.groundBase + palette.amplitude * 0.25f;
    glm::vec3& landingSpot = paths.landingSpot;
    landingSpot = end + dir * 42.0f;
    landingSpot.y = paths.landingGround + 0.45f;
    glm::vec3 middle = end + dir * 21.0f;
    middle.y = landingSpot.y + 3.5f;
    Engine::BezierCurve& landing = paths.landing;
    landing.Knots.resize(3);
    landing.Knots[0] = {end, end - dir * 7.0f, end + dir * 7.0f + glm::vec3(0, -2, 0)};
    glm::vec3 tangent = (landingSpot - end) * 0.5f;
    landing.Knots[1] = {middle, middle - tangent / 3.0f, middle + tangent / 3.0f};
    landing.Knots[2] = {landingSpot, landingSpot - dir * 7.0f, landingSpot + dir * 7.0f};
    paths.landingLength = landing.ApproximateLength(0.0f, 1.0f, 50.0f);
    paths.finishDirection = dir;
}

}  // namespace

LevelPaths LevelPaths::Draw(const LevelRecipe& recipe, const LevelTuning& tuning, const WorldPalette& palette,
                            LevelRandom& random) {
    LevelPaths paths;
    DrawFlightPath(paths, recipe, tuning, palette, random);
    DrawLanding(paths, palette);
    return paths;
}

std::vector<Engine::BezierKnot> LevelPaths::SmoothKnots(const std::vector<glm::vec3>& p) {
    std::vector<Engine::BezierKnot> knots(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        glm::vec3 tangent = i == 0 ? p[1] - p[0] : i + 1 == p.size() ? p[i] - p[i - 1] : (p[i + 1] - p[i - 1]) * 0.5f;
        knots[i].position = p[i];
        knots[i].handleIn = p[i] - tangent / 3.0f;
        knots[i].handleOut = p[i] + tangent / 3.0f;
    }
    return knots;
}

bool LevelPaths::InClearing(float s, float margin) const {
    for (const auto& [a, b] : clearings)
        if (s > a - margin && s < b + margin) return true;
    return false;
}

float LevelPaths::Ceiling(float s) const { return table->PointAt(s).y + LevelGenerator::MaxHeight - 0.3f; }

}  // namespace Skyvane::LevelTool
