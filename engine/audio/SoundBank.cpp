#include "engine/audio/SoundBank.hpp"

#include "engine/audio/SoundSynth.hpp"

namespace Skyvane::Engine {

namespace {
SoundClip Clip(std::vector<float> samples, float minInterval) { return SoundClip{std::move(samples), minInterval}; }
}  // namespace

SoundBank::SoundBank() {
    auto at = [this](SoundId id) -> SoundClip& { return clips_[static_cast<std::size_t>(id)]; };
    // The wing beat is asked for every frame the bird climbs; its interval is the beat of the wings.
    at(SoundId::Flap) = Clip(SoundSynth::Flap(SampleRate), 0.26f);
    at(SoundId::Collect) = Clip(SoundSynth::Collect(SampleRate), 0.05f);
    at(SoundId::Boost) = Clip(SoundSynth::Boost(SampleRate), 0.1f);
    at(SoundId::Hit) = Clip(SoundSynth::Hit(SampleRate), 0.1f);
    at(SoundId::Win) = Clip(SoundSynth::Win(SampleRate), 0.5f);
    at(SoundId::Click) = Clip(SoundSynth::Click(SampleRate), 0.03f);
}

}  // namespace Skyvane::Engine
