// Audio: where game code asks for a sound, from any thread: Audio::Play(SoundId::Collect).
// A device back end brackets its pulling of Mixer::Mix with Open()/Close(); with none open, Play does nothing.
#pragma once
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

// With no device open (headless runs, tests, no sound card) requests go nowhere and nothing piles up:
// that is the null output.
class Audio {
public:
    // Plays `id` at `volume` (0 to 1, scaled again by the master volume) if an output is open.
    static void Play(SoundId id, float volume = 1.0f);

    // The shared clips, synthesised on first use (the device opening at start-up is that first use).
    static const SoundBank& Bank();
    // Makes the shared mixer live, cleared of anything left from an earlier output, and returns it for the
    // device callback. Call before the device starts.
    static Mixer& Open();
    // Play goes back to doing nothing. Call after the device has stopped calling Mix.
    static void Close();
    static bool IsOpen();
};

}  // namespace Skyvane::Engine
