// BotEnvelope: the heights the bots' centres may take along the level's path, flown as the race flies them, so
// every gate can leave all of it free. BotEnvelope bots(paths); auto [low, high] = bots.Between(from, to).
#pragma once
#include <utility>
#include <vector>

namespace Skyvane::LevelTool {

struct LevelPaths;

class BotEnvelope {
public:
    // Flies the bots at the slowest and fastest frame rates and bot speeds, with the largest offsets either way,
    // and keeps per stretch of path the lowest and highest height a bot's centre takes.
    explicit BotEnvelope(const LevelPaths& paths);

    // The lowest and highest height of a bot's centre between two path distances, with the dead band's play.
    std::pair<float, float> Between(float from, float to) const;

private:
    std::vector<float> _low, _high;  // per kEnvelopeBin of path
};

}  // namespace Skyvane::LevelTool
