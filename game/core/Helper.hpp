// Helper: the game's loading operations (the UI root, level loads behind the loading screen) and small
// shared helpers other parts add (free skins, random picks).
#pragma once
#include <functional>
#include <memory>

namespace Skyvane {

class Configuration;
class UI;

class Helper {
public:
    // The registered UI root if it still lives, else a new one from configuration.UI, registered.
    static UI& GetOrSetUI(const Configuration& configuration);
    // Shows the loading screen and, once it is opaque, loads Levels[currentLevel mod count].
    // Without a registered loading screen nothing happens.
    static void Load(int currentLevel);
    // Load(GameData.GameProgress.CurrentLevel) of the registered GameData.
    static void LoadCurrent();
    // The scene name for a level number: Levels[level mod count]; std::runtime_error for an empty list.
    static const std::string& LevelSceneName(const Configuration& configuration, int level);
};

}  // namespace Skyvane
