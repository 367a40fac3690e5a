/*
 * Finds or makes the UI root, turns level numbers into scene loads and draws random picks.
 * LoadCurrent takes the level number from the registered GameData and passes it to Load, which
 * gives LoadingScreen a callback that does the actual loading. GetFree and Random both end in
 * RandomIndex, the one place here that draws from RaceRandom.
 */
#include "game/core/Helper.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/assets/SceneLoader.hpp"
#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UI.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace Skyvane {

UI& Helper::GetOrSetUI(const Configuration& configuration) {
    auto registered = Engine::Services::Get<UI>();
    // A registration can outlast its object, so the root has to be alive, not just registered, to
    // be used again.
    if (Engine::IsAlive(registered)) return *registered;
    UI& ui = Engine::SceneLoader::Instantiate<UI>(configuration.UI);
    Engine::Services::Register<UI>(std::static_pointer_cast<UI>(ui.shared_from_this()));
    return ui;
}

const std::string& Helper::LevelSceneName(const Configuration& configuration, int level) {
    const auto count = static_cast<long long>(configuration.Levels.size());
    if (count == 0) throw std::runtime_error("Configuration.Levels is empty: there is no level scene to load");
    // The remainder keeps the sign of level, so count is added and the remainder taken again: with
    // 5 levels, 7 gives 2, and -1 gives -1, then 4.
    long long index = ((static_cast<long long>(level) % count) + count) % count;
    return configuration.Levels[static_cast<size_t>(index)];
}

void Helper::Load(int currentLevel) {
    LoadingScreen::DoShow([currentLevel] {
        // Looked up when the callback runs, not when Load is called; only the level number is
        // captured, by value.
        auto configuration = Engine::Services::Get<Configuration>();
        if (!configuration) {
            Engine::FatalError::Raise("level load: no Configuration is registered");
            return;
        }
        // Failures, an empty level list included, become a fatal error here instead of an
        // exception passing through LoadingScreen.
        try {
            Engine::SceneManager::Instance().LoadScene(LevelSceneName(*configuration, currentLevel));
        } catch (const std::exception& e) {
            Engine::FatalError::Raise(std::string("level load failed: ") + e.what());
        }
    });
}

void Helper::LoadCurrent() {
    auto gameData = Engine::Services::Get<GameData>();
    if (!gameData) throw std::logic_error("LoadCurrent needs a running level (no GameData is registered)");
    Load(gameData->GameProgress->CurrentLevel());
}

// ---- Skin picks ----------------------------------------------------------------------------------------

bool Helper::GetFree(int32_t count, const std::vector<int32_t>& received, int32_t& i) {
    // With count 4 and received {0, 2} this becomes {1, 3}; duplicates and numbers outside the
    // range in received change nothing.
    std::vector<int32_t> free;
    for (int32_t j = 0; j < count; ++j)
        if (std::find(received.begin(), received.end(), j) == received.end()) free.push_back(j);
    if (free.empty()) {
        i = -1;
        return false;
    }
    i = Random(free);
    return true;
}

size_t Helper::RandomIndex(size_t n) { return static_cast<size_t>(RaceRandom::Range(0, static_cast<int>(n))); }

}  // namespace Skyvane
