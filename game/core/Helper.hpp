// Helper: the game's loading operations (the UI root, level loads behind the loading screen) and small
// shared helpers other parts add (free skins, random picks).
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

    // ---- Skin picks ----------------------------------------------------------------------------------
    // A random position of `collection` (any sized sequence, e.g. the skin models) that is not in `received`,
    // every free position equally likely: true and i = that position; false and i = -1 when none is free.
    template <class Collection>
    static bool GetFree(const Collection& collection, const std::vector<int32_t>& received, int32_t& i) {
        return GetFree(static_cast<int32_t>(std::size(collection)), received, i);
    }
    // The same over positions 0 .. count-1.
    static bool GetFree(int32_t count, const std::vector<int32_t>& received, int32_t& i);
    // One element of a sequence, each equally likely; std::out_of_range for an empty one.
    template <class Sequence>
    static const auto& Random(const Sequence& sequence) {
        const size_t n = std::size(sequence);
        if (n == 0) throw std::out_of_range("Helper::Random: the sequence is empty");
        auto it = std::begin(sequence);
        std::advance(it, static_cast<std::ptrdiff_t>(RandomIndex(n)));
        return *it;
    }

private:
    // A position drawn uniformly from 0 .. n-1 with the race's generator.
    static size_t RandomIndex(size_t n);
};

}  // namespace Skyvane
