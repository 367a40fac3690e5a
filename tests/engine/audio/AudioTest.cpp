#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioVolume.hpp"

namespace Skyvane::Engine {
namespace {

float Peak(Mixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer.Mix(out.data(), frames, 1);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

constexpr SoundId Thud{3}, Beep{4};

// A loud constant level, long enough to outlast a buffer.
std::vector<float> LoudTone(int sampleRate) { return std::vector<float>(static_cast<std::size_t>(sampleRate / 10), 0.8f); }

TEST(AudioTest, PlayReachesTheMixerOnlyWhileAnOutputIsOpen) {
    AudioVolume::SetMaster(1.0f);
    Audio::AddSound({Thud, "thud", LoudTone, 0.0f});
    Audio::AddSound({Beep, "beep", LoudTone, 0.0f});
    EXPECT_THROW(Audio::AddSound({Beep, "again", LoudTone, 0.0f}), std::invalid_argument);
    EXPECT_THROW(Audio::AddSound({SoundId{MaxSounds}, "too far", LoudTone, 0.0f}), std::invalid_argument);
    ASSERT_FALSE(Audio::IsOpen());
    Audio::Play(Thud);  // no output: goes nowhere, and is not kept for later

    Mixer& mixer = Audio::Open();
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_EQ(Peak(mixer, 2048), 0.0f);

    Audio::Play(Thud);
    EXPECT_EQ(Audio::Bank().Name(Thud), "thud");
    EXPECT_GT(Peak(mixer, 2048), 0.3f);

    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    Peak(mixer, 48000);  // let the thud finish
    Audio::Play(Beep);
    EXPECT_EQ(Peak(mixer, 2048), 0.0f);
    // The bank is read without locks once made: no sound can be added any more.
    EXPECT_THROW(Audio::AddSound({SoundId{7}, "late", LoudTone, 0.0f}), std::logic_error);
}

}  // namespace
}  // namespace Skyvane::Engine
