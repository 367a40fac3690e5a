// Audio: the one place game code asks for a sound: Audio::Play(SoundId::Collect), from any thread.
// A device back end calls Audio::Open() before it starts pulling Mixer::Mix and Audio::Close() after it stops;
// with no device open (headless runs, tests, no sound card) Play does nothing, which is the null output.
#pragma once
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/audio/SoundId.hpp"

namespace Skyvane::Engine {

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
