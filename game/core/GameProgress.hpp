// GameProgress: what the game remembers between runs, read from and written to the preference store.
// Nothing is cached: every getter reads the store, every setter writes it at once.
#pragma once
#include <cstdint>

#include "game/core/CollectionState.hpp"

namespace Skyvane {

class GameProgress {
public:
    // Unlocked skins on the key "Skins"; empty until UnlockedSkins.Restore() is called.
    CollectionState UnlockedSkins{"Skins"};

    // "Level": zero-based index of the level to play next (default 0).
    int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t level);

    // "Bird": skin index of the player's bird (default 0).
    int32_t CurrentBird() const;
    void SetCurrentBird(int32_t skin);

    // "SoundsOn": on only when the stored int is 1 (default 1). Setting it first applies the master volume.
    bool SoundsOn() const;
    void SetSoundsOn(bool on);

    // Whether an egg is waiting: the key "EggTime" exists.
    bool HasEgg() const;
    // "EggTime": the packed date-time of the hatch, stored as decimal text (default "0").
    // Text that is not a 64-bit decimal integer reads as 0, with a warning in the log.
    int64_t EggTime() const;
    void SetEggTime(int64_t packed);
    void ClearEggTime();
};

}  // namespace Skyvane
