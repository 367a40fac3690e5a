// SoundBank: every clip the game plays, synthesised once as mono float PCM at SampleRate.
// SoundBank bank; const SoundClip& clip = bank.Get(SoundId::Hit); clip.samples is read-only from then on.
#pragma once
#include <array>
#include <utility>
#include <vector>

#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

struct SoundClip {
    std::vector<float> samples;  // mono, in [-1, 1]
    // Shortest time between two starts of this clip; a request sooner than that is dropped, so game code
    // may ask for a wing beat every frame and still hear a steady beat.
    float minInterval = 0.0f;
};

class SoundBank {
public:
    static constexpr int SampleRate = 48000;

    // Synthesises every clip (a few milliseconds of work).
    SoundBank();
    // Uses the given clips instead (tests, or sounds made some other way).
    explicit SoundBank(std::array<SoundClip, SoundCount> clips) : clips_(std::move(clips)) {}

    const SoundClip& Get(SoundId id) const { return clips_.at(static_cast<std::size_t>(id)); }

private:
    std::array<SoundClip, SoundCount> clips_;
};

}  // namespace Skyvane::Engine
