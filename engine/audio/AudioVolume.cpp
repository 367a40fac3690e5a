#include "engine/audio/AudioVolume.hpp"

#include <atomic>

namespace Skyvane::Engine {
namespace {
// Atomic: the game sets it on the main thread while the audio thread reads it for every buffer.
std::atomic<float>& master() {
    static std::atomic<float> volume{1.0f};
    return volume;
}
}  // namespace

void AudioVolume::SetMaster(float volume) {
    if (!(volume > 0.0f)) volume = 0.0f;  // also catches NaN
    if (volume > 1.0f) volume = 1.0f;
    master().store(volume, std::memory_order_relaxed);
}

float AudioVolume::Master() { return master().load(std::memory_order_relaxed); }

}  // namespace Skyvane::Engine
