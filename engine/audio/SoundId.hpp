// SoundId: the game's short sounds, one name per thing a player hears.
// Audio::Play(SoundId::Collect); the SoundBank holds one clip per id.
#pragma once
#include <cstddef>

namespace Skyvane::Engine {

enum class SoundId {
    Flap,     // a wing beat while the bird climbs
    Collect,  // a bright chime for a collectible
    Boost,    // a rising whoosh when a booster takes hold
    Hit,      // a dull thud when the bird crashes
    Win,      // a short fanfare at the end of a won race
    Click,    // a UI button press
};

inline constexpr std::size_t SoundCount = 6;

// Lower-case name for logs ("flap", "collect", ...).
const char* SoundName(SoundId id);

}  // namespace Skyvane::Engine
