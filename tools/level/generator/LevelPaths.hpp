// LevelPaths: a level's flight path, drawn from the recipe, and the landing path after its end, with the
// clearings kept free round the places where the race puts its boosters.
// LevelPaths paths = LevelPaths::Draw(recipe, tuning, palette, random); paths.path().PointAt(120).
#pragma once
#include <glm/vec3.hpp>
#include <memory>
#include <utility>
#include <vector>

#include "engine/spline/BezierCurve.hpp"
#include "tools/level/generator/LevelPathTable.hpp"

namespace Skyvane::LevelTool {

class LevelRandom;
struct LevelRecipe;
struct LevelTuning;
struct WorldPalette;

struct LevelPaths {
    std::vector<glm::vec3> points;                   // the flight path's end points, from the start
    Engine::BezierCurve flight, landing;
    std::unique_ptr<LevelPathTable> table;           // the flight path by distance
    std::vector<std::pair<float, float>> clearings;  // path distances kept free for the three boosters
    glm::vec3 landingSpot{0.0f};                     // where a landed bird's centre rests
    glm::vec3 finishDirection{0, 0, 1};              // horizontal, at the flight path's end
    float landingGround = 0.0f;                      // the flattened ground's height there
    float flightLength = 0.0f;                       // ApproximateLength at the game's accuracy (500)
    float landingLength = 0.0f;                      // ApproximateLength at accuracy 50

    // Draws both paths; the flight path's shape takes its turns and heights from `random`.
    static LevelPaths Draw(const LevelRecipe& recipe, const LevelTuning& tuning, const WorldPalette& palette,
                           LevelRandom& random);
    // End points through `points`, each tangent half the way between its neighbours, handles a third of it.
    static std::vector<Engine::BezierKnot> SmoothKnots(const std::vector<glm::vec3>& points);

    const LevelPathTable& path() const { return *table; }
    // Whether the path distance s is within `margin` of a booster's clearing.
    bool InClearing(float s, float margin) const;
    // The highest a gate's free band may reach at path distance s: just under the race's ceiling.
    float Ceiling(float s) const;
};

}  // namespace Skyvane::LevelTool
