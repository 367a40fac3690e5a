#include "engine/audio/Audio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

TEST(AudioTest, PlayReachesTheMixerOnlyWhileAnOutputIsOpen) {
    AudioVolume::SetMaster(1.0f);
    ASSERT_FALSE(Audio::IsOpen());
    Audio::Play(SoundId::Hit);  // no output: goes nowhere, and is not kept for later

    Mixer& mixer = Audio::Open();
    EXPECT_TRUE(Audio::IsOpen());
    EXPECT_EQ(Peak(mixer, 2048), 0.0f);

    Audio::Play(SoundId::Hit);
    EXPECT_GT(Peak(mixer, 2048), 0.3f);

    Audio::Close();
    EXPECT_FALSE(Audio::IsOpen());
    Peak(mixer, 48000);  // let the thud finish
    Audio::Play(SoundId::Win);
    EXPECT_EQ(Peak(mixer, 2048), 0.0f);
}

}  // namespace
}  // namespace Skyvane::Engine
