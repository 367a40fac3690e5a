// LevelTuning: how a level of a recipe plays: its length and how much its gates ask of the player, growing with
// the level's index in its world. LevelTuning::For(recipe).
#pragma once

namespace Skyvane::LevelTool {

struct LevelRecipe;

struct LevelTuning {
    float difficulty;         // 0 for a world's first level, 1 for its fifth, a little more beyond
    float length;             // of the flight path
    float spacing;            // between gates
    float climbMin, climbMax; // how far above the path a climb gate's free band starts
    float diveMin, diveMax;   // how far below the path a dive gate's free band ends
    float windowSize, windowChance;
    int collectibles;

    static LevelTuning For(const LevelRecipe& recipe);
};

}  // namespace Skyvane::LevelTool
