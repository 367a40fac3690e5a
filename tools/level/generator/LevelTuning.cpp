/*
 * Blends a recipe's index and world into the numbers that shape a level, most of them straight
 * lines over one difficulty value, with caps where growth has to stop.
 */
#include "tools/level/generator/LevelTuning.hpp"

#include <algorithm>

#include "tools/level/LevelGenerator.hpp"

namespace Skyvane::LevelTool {
namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

LevelTuning LevelTuning::For(const LevelRecipe& r) {
    LevelTuning t{};
    // Index 2 gives 0.5, and 5 or more stays at 1.25. The climb and dive blends use it without a
    // cap at 1, so they run past their end values.
    t.difficulty = std::min(static_cast<float>(r.index) / 4.0f, 1.25f);
    const float d = t.difficulty;
    t.length = std::min(330.0f + 55.0f * static_cast<float>(r.index) + 15.0f * static_cast<float>(r.world), 590.0f);
    t.spacing = Lerp(52.0f, 32.0f, std::min(d, 1.0f)) - 3.0f * static_cast<float>(r.world);
    t.climbMin = Lerp(-1.0f, 2.0f, d);
    t.climbMax = Lerp(1.5f, 4.5f, d);
    t.diveMin = Lerp(-1.5f, 2.5f, d);
    t.diveMax = Lerp(1.0f, 5.0f, d);
    t.windowSize = Lerp(7.5f, 5.5f, std::min(d, 1.0f));
    t.windowChance = r.index >= 2 ? 0.12f + 0.08f * static_cast<float>(r.index) + 0.08f * static_cast<float>(r.world) : 0.0f;
    t.collectibles = std::clamp(6 + 2 * r.index + r.world, 5, 15);
    return t;
}

}  // namespace Skyvane::LevelTool
