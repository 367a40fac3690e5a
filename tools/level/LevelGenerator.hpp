// LevelGenerator: builds a whole level scene (flight and landing paths, cameras, ground, gates of obstacles,
// collectibles, scenery, sun and sky) from a world, a level index and a seed. Generate(recipe).scene is the JSON.
//
// The flight path stays at or below height 0 with the ground about twenty units under it, and every gate leaves
// a free band of heights: a climb over a rock stack or pillar, a dive under an arch or bridge, or a window
// between both. Three clearings are kept free where the race places its boosters.
// Its parts, one job each, are in generator/: the paths, the ground, the bots' line, the gates, their obstacles,
// the collectibles, the scenery and the scene file.
#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Skyvane::LevelTool {

struct LevelRecipe {
    int world = 0;       // 0: rolling meadows with trees and rock arches; 1: a red-rock canyon with pillars and bridges
    int index = 0;       // place within the world from 0: later levels are longer, with tighter and more gates
    uint32_t seed = 1;   // the same recipe always gives the same level
};

// One gate of the level: where it stands and the band of heights the bird's centre must keep to pass it.
struct LevelGate {
    enum class Kind { Climb, Dive, Window };
    Kind kind = Kind::Climb;
    float distance = 0.0f;  // along the flight path
    float low = 0.0f;       // lowest safe height
    float high = 0.0f;      // highest safe height
};

struct LevelSummary {
    float pathLength = 0.0f;      // the flight path's ApproximateLength at the game's accuracy (500)
    float flightSeconds = 0.0f;   // pathLength at BirdSpeed 10
    float landingLength = 0.0f;
    std::vector<LevelGate> gates;
    int collectibles = 0;
    int scenery = 0;              // decoration objects
    int meshes = 0;               // distinct meshes drawn (each one batch)
};

struct GeneratedLevel {
    nlohmann::ordered_json scene;
    LevelSummary summary;
};

class LevelGenerator {
public:
    static constexpr int WorldCount = 2;
    static constexpr float BirdSpeed = 10.0f;
    // SceneData.maxHeight of generated levels: how far above the path a bird may climb.
    static constexpr float MaxHeight = 8.0f;

    // Throws std::invalid_argument for a world outside 0 .. WorldCount - 1 or a negative index.
    static GeneratedLevel Generate(const LevelRecipe& recipe);
    // The seed a level gets when none is given.
    static uint32_t DefaultSeed(int world, int index);
    static std::string WorldName(int world);
};

}  // namespace Skyvane::LevelTool
