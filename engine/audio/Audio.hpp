// Audio: where game code asks for a sound, from any thread: Audio::Play(id), after adding its recipe with AddSound.
// A device back end brackets its pulling of Mixer::Mix with Open()/Close(); with none open, Play does nothing.
#pragma once
#include "engine/audio/Mixer.hpp"
#include "engine/audio/SoundBank.hpp"

namespace Skyvane::Engine {

// With no device open (headless runs, tests, no sound card) requests go nowhere and nothing piles up:
// that is the null output.
class Audio {
public:
    // Plays `id` at `volume` (0 to 1, scaled again by the master volume) if an output is open.
    static void Play(SoundId id, float volume = 1.0f);

    // Adds a sound to the shared bank; the game adds all of its sounds at start-up. std::logic_error once the
    // bank has been made (it is read without locks from then on); std::invalid_argument for a bad or taken id.
    static void AddSound(SoundRecipe recipe);
    // The shared clips, made from the added recipes on first use (the device opening at start-up is that first use).
    static const SoundBank& Bank();
    // Makes the shared mixer live, cleared of anything left from an earlier output, and returns it for the
    // device callback. Call before the device starts.
    static Mixer& Open();
    // Play goes back to doing nothing. Call after the device has stopped calling Mix.
    static void Close();
    static bool IsOpen();
};

}  // namespace Skyvane::Engine
