// AudioVolume: the master volume of everything the game plays, 0 (silent) to 1 (full).
// Game code sets it with AudioVolume::SetMaster(v); the audio back end reads Master() when it mixes.
#pragma once

namespace Skyvane::Engine {

class AudioVolume {
public:
    // Sets the master volume, clamped to [0, 1]; NaN counts as silent.
    static void SetMaster(float volume);
    // The master volume; 1 until someone sets it.
    static float Master();
};

}  // namespace Skyvane::Engine
