// GameData: the state of the race in progress; one per level scene, made by the level's Game component
// and handed to every system. Plain data: only the state machine writes State.
#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/scene/Object.hpp"
#include "game/core/DateTime.hpp"
#include "game/core/GameProgress.hpp"
#include "game/core/GameState.hpp"

namespace Skyvane {

class BoosterView;
class CollectibleView;

class GameData {
public:
    // Replaced at level set-up by a fresh instance whose skin list has been restored.
    std::shared_ptr<Skyvane::GameProgress> GameProgress = std::make_shared<Skyvane::GameProgress>();
    GameState State = GameState::None;
    bool IsPressed = false;        // primary pointer down in the latest frame spent in Fly
    int32_t Amount = 0;            // points of the collectibles gathered in this race
    int32_t Level = 0;             // zero-based index of the level being played
    float LevelStartTime = 0.0f;   // real seconds since start-up when the level was set up
    // Kept for the level data's shape; the race's collectibles live in the item navigator.
    std::vector<std::pair<Engine::Ref<CollectibleView>, float>> Collectibles;
    // Each booster placed for this race with the spline parameter where it stands.
    std::vector<std::pair<Engine::Ref<BoosterView>, float>> Boosters;
    DateTime FinalTime;            // when the waiting egg hatches; tick 0 when there is none
    float StartFlyTime = 0.0f;     // real seconds since start-up when Fly was entered
};

}  // namespace Skyvane
