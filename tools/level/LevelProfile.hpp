// LevelProfile: a level's side view along its flight path, for level designers: the path's height, the ceiling
// (maxHeight above the path), every deadly surface over the path, the boosters and the collectibles, and — drawn
// over it — each bird's flown line from a race with its finish or death. Measure() reads the loaded scene;
// Svg(race) draws the picture.
#pragma once
#include <string>
#include <vector>

#include "tools/level/LevelRace.hpp"

namespace Skyvane::LevelTool {

class LevelProfile {
public:
    struct Column {
        float distance = 0.0f;   // along the flight path
        float path = 0.0f;       // the path's height
        float ceiling = 0.0f;    // the highest a bird may fly here
        struct Span {
            float low, high;     // low is -infinity for the ground and what lies under it
            std::string object;  // the deadly object's name
        };
        std::vector<Span> deadly;
    };
    struct Mark {
        float distance, height;
        std::string label;
    };

    // Measures the level loaded in the scene manager (one Game with its SceneData and Configuration).
    static LevelProfile Measure();
    std::string Svg(const LevelRace::Result& race) const;

    std::vector<Column> columns;
    std::vector<Mark> boosters, collectibles;
    float length = 0.0f;
};

}  // namespace Skyvane::LevelTool
