// Mixer: plays the bank's clips on a fixed set of voices and mixes them, scaled by the master volume.
// Game side: mixer.Play(id). Audio thread: mixer.Mix(buffer, frames, channels) from the device callback.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/PlayQueue.hpp"
#include "engine/audio/SoundBank.hpp"

namespace Skyvane::Engine {

class Mixer {
public:
    // At most this many clips sound at once; a new one then replaces the voice nearest its end.
    static constexpr int MaxVoices = 12;

    // The bank must outlive the mixer and stay unchanged.
    explicit Mixer(const SoundBank& bank);

    // Any thread: asks for `id` at `volume` (clamped to [0, 1]) from the next Mix on. False when dropped
    // because the hand-over queue is full (nothing is mixing).
    bool Play(SoundId id, float volume = 1.0f);

    // The audio thread: starts the requested clips and writes `frames` frames of `channels` interleaved
    // samples in [-1, 1]. Never allocates or locks. The master volume is read once per call and eased in
    // over the buffer, so a change does not click.
    void Mix(float* out, int frames, int channels);

    // Stops every voice and drops pending requests; only while no thread is mixing.
    void Reset();

    // Any thread: while paused (the app is in the background) every mixer writes silence and holds its voices
    // where they are, so a clip goes on from the same point when the game comes back.
    static void SetPaused(bool paused) { _paused.store(paused, std::memory_order_relaxed); }
    static bool paused() { return _paused.load(std::memory_order_relaxed); }

    // Voices sounding after the last Mix (read it on the mixing thread, or while nothing mixes).
    int ActiveVoices() const;

private:
    struct Voice {
        const float* samples = nullptr;
        uint32_t length = 0;    // 0: free
        uint32_t position = 0;  // next sample to play
        float gain = 0.0f;
    };
    void StartRequested();
    void Start(const PlayRequest& request);

    const SoundBank& _bank;
    PlayQueue _queue;
    std::array<Voice, MaxVoices> _voices{};
    // Sample clock at each clip's last start, for its minimum interval.
    std::array<uint64_t, MaxSounds> _lastStart{};
    std::array<bool, MaxSounds> _started{};
    uint64_t _clock = 0;       // frames mixed so far
    float _lastMaster = -1.0f;  // master volume at the end of the previous buffer; < 0 before the first
    static inline std::atomic<bool> _paused{false};
};

}  // namespace Skyvane::Engine
