#include "engine/audio/AudioVolume.hpp"

namespace Skyvane::Engine {
namespace {
float& master() {
    static float volume = 1.0f;
    return volume;
}
}  // namespace

void AudioVolume::SetMaster(float volume) {
    if (!(volume > 0.0f)) volume = 0.0f;  // also catches NaN
    if (volume > 1.0f) volume = 1.0f;
    master() = volume;
}

float AudioVolume::Master() { return master(); }

}  // namespace Skyvane::Engine
