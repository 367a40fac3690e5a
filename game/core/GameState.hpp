// GameState: the state of the race in progress, held in GameData.State and changed only by the state machine.
#pragma once
#include <cstdint>

namespace Skyvane {

enum class GameState : int32_t {
    None = 0,             // a new GameData; nothing happens on entry
    BeforeFly = 1,        // the menu is up and the player's bird waits at the start
    Fly = 2,              // the race is under way
    Dead = 3,             // the player's bird hit an obstacle
    FinishAnimation = 4,  // the player's bird reached the end of the path and is landing
    Win = 5,              // the landing is over and the level is won
};

}  // namespace Skyvane
