// GameSounds: the game's short sounds, one name per thing a player hears, and how each is made.
// GameSounds::Register() once at start-up, before the sound output opens; then Audio::Play(GameSounds::Collect).
#pragma once
#include <vector>

#include "engine/audio/SoundBank.hpp"
#include "engine/audio/SoundId.hpp"

namespace Skyvane {

class GameSounds {
public:
    static constexpr Engine::SoundId Flap{0};     // a wing beat while the bird climbs
    static constexpr Engine::SoundId Collect{1};  // a bright chime for a collectible
    static constexpr Engine::SoundId Boost{2};    // a rising whoosh when a booster takes hold
    static constexpr Engine::SoundId Hit{3};      // a dull thud when the bird crashes
    static constexpr Engine::SoundId Win{4};      // a short fanfare at the end of a won race
    static constexpr Engine::SoundId Click{5};    // a UI button press
    static constexpr int Count = 6;

    // Every sound's recipe, by id: its name ("flap", "collect", ...), synthesis and shortest restart interval.
    static std::vector<Engine::SoundRecipe> Recipes();
    // Adds every recipe to the shared bank of Audio.
    static void Register();
};

}  // namespace Skyvane
