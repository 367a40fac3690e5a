// LevelFlight: flies a level's path without running the race, with the autopilot's planner and the race's
// movement rules, to find a place where a bird cannot get past. LevelFlight::FindBlock(sceneData, configuration).
#pragma once
#include <optional>

namespace Skyvane {
class Configuration;
class SceneData;
}

namespace Skyvane::LevelFlight {

// Where the flight hit something deadly: distance along the flight path and the bird's height there.
struct Block {
    float distance = 0.0f;
    float height = 0.0f;
};

// Flies the loaded level's flight path from its start at the base speed with the current control scheme's
// climb and descent, `dt` seconds a step, its body a ball of the shipped birds' radius. Nothing when it reaches
// the end untouched.
std::optional<Block> FindBlock(const SceneData& sceneData, const Configuration& configuration, float dt = 1.0f / 60.0f);

}  // namespace Skyvane::LevelFlight
