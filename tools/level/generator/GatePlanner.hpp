// GatePlanner: where a level's gates stand along its path and the band of heights each leaves free: a climb
// over something, a dive under something, or a window between both, with room to change height between two
// gates at a gentle slope, the bots' whole line inside every band, and the boosters' clearings left alone.
// std::vector<PlannedGate> gates = GatePlanner(recipe, tuning, paths, ground, bots, random).Plan();
#pragma once
#include <vector>

#include "tools/level/LevelGenerator.hpp"

namespace Skyvane::LevelTool {

class BotEnvelope;
class LevelGround;
class LevelRandom;
struct LevelPaths;
struct LevelTuning;

struct PlannedGate {
    LevelGate::Kind kind;
    float s, low, high;  // distance along the path; the free band of the bird's centre
    float depth;         // how far along the path the gate's obstacles reach
};

class GatePlanner {
public:
    GatePlanner(const LevelRecipe& recipe, const LevelTuning& tuning, const LevelPaths& paths, const LevelGround& ground,
                const BotEnvelope& bots, LevelRandom& random);

    std::vector<PlannedGate> Plan();

private:
    // A gate of the kind at distance s, its band drawn from the tuning.
    PlannedGate MakeBand(LevelGate::Kind kind, float s);
    // The lowest a dive's band may reach: clear of the highest hill.
    float DiveFloor() const;

    const LevelRecipe& _recipe;
    const LevelTuning& _tune;
    const LevelPaths& _paths;
    const LevelGround& _ground;
    const BotEnvelope& _bots;
    LevelRandom& _rng;
};

}  // namespace Skyvane::LevelTool
