// SoundBank: every clip a game plays, made once as mono float PCM at SampleRate from the game's recipes.
// SoundBank bank(recipes); const SoundClip& clip = bank.Get(id); clip.samples is read-only from then on.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

struct SoundClip {
    std::vector<float> samples;  // mono, in [-1, 1]
    // Shortest time between two starts of this clip; a request sooner than that is dropped, so game code
    // may ask for a repeating sound every frame and still hear a steady beat.
    float minInterval = 0.0f;
};

// How a game makes one of its sounds.
struct SoundRecipe {
    SoundId id{};
    std::string name;                                         // for logs and tests ("click")
    std::function<std::vector<float>(int sampleRate)> make;   // the samples, mono, in [-1, 1]
    float minInterval = 0.0f;                                 // see SoundClip
};

class SoundBank {
public:
    static constexpr int SampleRate = 48000;

    // No sounds: every id plays nothing.
    SoundBank() = default;
    // Makes every recipe's clip. std::invalid_argument for an id of MaxSounds or more, or one used twice.
    explicit SoundBank(const std::vector<SoundRecipe>& recipes);
    // Uses the given clips instead, clip i for id i (tests, or sounds made some other way).
    explicit SoundBank(std::vector<SoundClip> clips);

    // The clip of `id`; an empty one for an id with no sound.
    const SoundClip& Get(SoundId id) const;
    // The name its recipe gave, or "" for an id with no recipe.
    const std::string& Name(SoundId id) const;

private:
    std::vector<SoundClip> _clips;  // by id
    std::vector<std::string> _names;
};

}  // namespace Skyvane::Engine
