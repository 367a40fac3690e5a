// SoundSynth: the recipes of the game's sounds, built from sines, noise, filters and envelopes.
// std::vector<float> chime = SoundSynth::Collect(48000); every clip is peak-normalised below 1.
#pragma once
#include <vector>

namespace Skyvane {

class SoundSynth {
public:
    // A soft, airy wing beat: low-passed noise with a quick push and a drop.
    static std::vector<float> Flap(int sampleRate);
    // Two bell-like notes a fifth apart.
    static std::vector<float> Collect(int sampleRate);
    // Band-passed noise and a tone sweeping upwards, swelling then fading.
    static std::vector<float> Boost(int sampleRate);
    // A falling low sine with a short knock on top.
    static std::vector<float> Hit(int sampleRate);
    // A rising major arpeggio ending on a held chord.
    static std::vector<float> Win(int sampleRate);
    // A very short, soft tick.
    static std::vector<float> Click(int sampleRate);

    // Scales the clip so its largest magnitude is `peak`, and fades its first and last milliseconds so it
    // starts and ends without a click.
    static void Finish(std::vector<float>& samples, int sampleRate, float peak);
};

}  // namespace Skyvane
