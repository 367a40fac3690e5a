// Collectibles: the level's coins, in the middle of each gate's band and halfway between two gates, spread
// evenly over those spots and kept out of the boosters' clearings.
// int coins = PlaceCollectibles(tuning, paths, gates, content) adds them to content.collectibles.
#pragma once
#include <vector>

namespace Skyvane::LevelTool {

struct LevelContent;
struct LevelPaths;
struct LevelTuning;
struct PlannedGate;

// Places up to the tuning's number of coins; returns how many it placed.
int PlaceCollectibles(const LevelTuning& tuning, const LevelPaths& paths, const std::vector<PlannedGate>& gates,
                      LevelContent& content);

}  // namespace Skyvane::LevelTool
