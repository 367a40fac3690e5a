// LevelValidation: checks a loaded level scene the way the race will use it, for the level tool and the
// content tests: one Game with its configuration and scene data, both paths, the cameras, the boosters, and a
// dry flight that finds a way past every obstacle.
#pragma once
#include <string>

namespace Skyvane::LevelValidation {

// The first problem of the scene currently loaded from `file`, as "file: object: what is wrong"; empty when fine.
std::string FirstProblem(const std::string& file);

}  // namespace Skyvane::LevelValidation
