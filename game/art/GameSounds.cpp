#include "game/art/GameSounds.hpp"

#include "engine/audio/Audio.hpp"
#include "game/art/SoundSynth.hpp"

namespace Skyvane {

std::vector<Engine::SoundRecipe> GameSounds::Recipes() {
    return {
        // The wing beat is asked for every frame the bird climbs; its interval is the beat of the wings.
        {Flap, "flap", SoundSynth::Flap, 0.26f},
        {Collect, "collect", SoundSynth::Collect, 0.05f},
        {Boost, "boost", SoundSynth::Boost, 0.1f},
        {Hit, "hit", SoundSynth::Hit, 0.1f},
        {Win, "win", SoundSynth::Win, 0.5f},
        {Click, "click", SoundSynth::Click, 0.03f},
    };
}

void GameSounds::Register() {
    for (Engine::SoundRecipe& recipe : Recipes()) Engine::Audio::AddSound(std::move(recipe));
}

}  // namespace Skyvane
