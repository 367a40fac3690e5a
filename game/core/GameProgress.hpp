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

    // Every read checks the stored value: one the game cannot use (wrong type, negative, out of range) is
    // reported once, kept aside by the store and replaced there by the value the game goes on with.

    // "Level": zero-based index of the level to play next (default 0).
    int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t level);

    // "Bird": skin index of the player's bird (default 0).
    int32_t CurrentBird() const;
    // CurrentBird when it names one of the skinCount skins; otherwise the first owned skin that does (0 when the
    // list is not restored), which then replaces the stored value.
    int32_t PlayableBird(int32_t skinCount);
    void SetCurrentBird(int32_t skin);

    // "SoundsOn": on only when the stored int is 1 (default 1). Setting it first applies the master volume.
    bool SoundsOn() const;
    void SetSoundsOn(bool on);

    // Whether an egg is waiting: the key "EggTime" exists.
    bool HasEgg() const;
    // "EggTime": the packed date-time of the hatch, stored as decimal text (default "0").
    // Text that is not a 64-bit decimal integer reads as 0 (a waiting egg hatches), with a warning in the log.
    int64_t EggTime() const;
    void SetEggTime(int64_t packed);
    void ClearEggTime();
};

}  // namespace Skyvane
