// LevelValidation: checks a loaded level scene the way the race will use it, for the level tool and the
// content tests: one Game with its configuration and scene data, both paths, the cameras, the boosters, and a
// dry flight that finds a way past every obstacle.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Skyvane::LevelValidation {

// The first problem of the scene currently loaded from `file`, as "file: object: what is wrong"; empty when fine.
std::string FirstProblem(const std::string& file);

// Races the level `file` (asset path) as a player meets it, once per frame rate, with the race's random source
// seeded with `seed`: the first bird that does not reach the end, as "file: bot1 hits Gate 3 at 15.60 s (30 fps,
// seed 1)"; empty when all three finish every time. Loads and clears the scene itself.
std::string RaceProblem(const std::string& file, const std::vector<int>& framesPerSecond, uint32_t seed);

}  // namespace Skyvane::LevelValidation
