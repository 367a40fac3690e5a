/*
 * Checks the mixer sample by sample, using clips of constant level so that each expected output is
 * simple arithmetic. Play only queues a request; the next Mix turns it into a voice, adds up the
 * voices, applies the master volume and limits the sum. The tests follow that path through volume,
 * clip ends, the voice cap, repeat intervals, channels, a full queue and Reset. Master volume is
 * shared by all mixers, so the fixture sets it to 1 before and after each test.
 */
#include "engine/audio/Mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioVolume.hpp"

namespace Skyvane::Engine {
namespace {

// Clips of a constant level, so every mixed sample can be predicted exactly.
SoundClip Level(float value, std::size_t length, float minInterval = 0.0f) {
    // The length is in samples and the interval in seconds; an interval of 0 lets a sound repeat
    // freely.
    return SoundClip{std::vector<float>(length, value), minInterval};
}

// The flat bank's sounds, by what they are.
constexpr SoundId LongQuiet{0}, Short{1}, Negative{2}, LongLoud{3}, Medium{4}, Impulse{5};

// A clip's place in this list is its SoundId, so the order must match the constants above.
SoundBank FlatBank() {
    return SoundBank({Level(0.02f, 48000),      // LongQuiet: for piling up voices
                      Level(0.5f, 100),         // Short
                      Level(-0.25f, 1000),      // Negative
                      Level(0.9f, 48000),       // LongLoud
                      Level(0.3f, 4800),        // Medium
                      Level(1.0f, 1, 0.25f)});  // Impulse: at most four a second
}

class MixerTest : public ::testing::Test {
protected:
    void SetUp() override { AudioVolume::SetMaster(1.0f); }
    void TearDown() override { AudioVolume::SetMaster(1.0f); }

    std::vector<float> Mix(int frames, int channels = 1) {
        // Prefilled with a value no mix can produce, so a sample that Mix fails to write shows up
        // in the checks.
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 123.0f);
        mixer.Mix(out.data(), frames, channels);
        return out;
    }

    // Must stay declared before the mixer: members are built in this order, and the mixer is
    // constructed from the bank.
    SoundBank bank = FlatBank();
    Mixer mixer{bank};
};

TEST_F(MixerTest, SilentAtMasterVolumeZeroWhileVoicesPlay) {
    AudioVolume::SetMaster(0.0f);
    mixer.Play(LongLoud);
    mixer.Play(Medium);
    for (float s : Mix(512)) EXPECT_EQ(s, 0.0f);
    // Muted voices still count as playing; the volume silences the output without ending them.
    EXPECT_EQ(mixer.ActiveVoices(), 2);
}

TEST_F(MixerTest, OutputScalesWithMasterVolumeAndVoiceVolume) {
    struct Case {
        float master, volume, expected;
    };
    for (const Case& c : {Case{1.0f, 1.0f, 0.5f}, Case{0.5f, 1.0f, 0.25f}, Case{0.25f, 0.5f, 0.0625f},
                          Case{1.0f, 2.0f, 0.5f} /* volume is capped at 1 */}) {
        // A new mixer for each case keeps earlier voices out. The expected level is a product, as
        // in 0.5 * 0.25 * 0.5 = 0.0625, and it holds from the first sample, so a first buffer does
        // not ease in from another volume.
        Mixer fresh(bank);
        AudioVolume::SetMaster(c.master);
        fresh.Play(Short, c.volume);
        std::vector<float> out(64);
        fresh.Mix(out.data(), 64, 1);
        for (float s : out) EXPECT_FLOAT_EQ(s, c.expected) << "master " << c.master << " volume " << c.volume;
    }
}

TEST_F(MixerTest, SwitchingSoundOffEasesDownWithinOneBufferThenStaysSilent) {
    mixer.Play(LongLoud);
    // One buffer at full volume comes first, so that the change below has a level to ease down
    // from.
    Mix(256);
    AudioVolume::SetMaster(0.0f);
    std::vector<float> easing = Mix(256);
    EXPECT_GT(easing.front(), 0.8f);  // still nearly full at the start: no click
    EXPECT_NEAR(easing.back(), 0.0f, 1e-6f);
    for (std::size_t i = 1; i < easing.size(); ++i) EXPECT_LE(easing[i], easing[i - 1]);
    for (float s : Mix(256)) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerTest, VoicesEndWithTheirClip) {
    mixer.Play(Short);  // 100 samples
    std::vector<float> out = Mix(150);
    // The clip ends inside the buffer: samples 0 to 99 carry it, the rest are silent, and the
    // voice is freed in the same call.
    for (int i = 0; i < 100; ++i) EXPECT_FLOAT_EQ(out[i], 0.5f);
    for (int i = 100; i < 150; ++i) EXPECT_EQ(out[i], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    for (float s : Mix(64)) EXPECT_EQ(s, 0.0f);
}

TEST_F(MixerTest, ClipLongerThanBufferContinuesInTheNext) {
    mixer.Play(Negative);  // 1000 samples
    Mix(600);
    std::vector<float> out = Mix(600);
    // The first buffer used 600 of the 1000 samples, which leaves 400 for this one.
    for (int i = 0; i < 400; ++i) EXPECT_FLOAT_EQ(out[i], -0.25f);
    for (int i = 400; i < 600; ++i) EXPECT_EQ(out[i], 0.0f);
}

TEST_F(MixerTest, VoiceCapHoldsAndANewSoundReplacesTheVoiceNearestItsEnd) {
    for (int i = 0; i < Mixer::MaxVoices + 8; ++i) mixer.Play(LongQuiet);
    std::vector<float> out = Mix(10);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
    // The sum must stay under full scale for this to hold, which is why the piled-up clip is so
    // quiet.
    EXPECT_NEAR(out.back(), 0.02f * Mixer::MaxVoices, 1e-5f);

    // Every voice holds a flap with the same time left; the chime takes one of them.
    mixer.Play(Short);
    out = Mix(10);
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::MaxVoices);
    // One quiet voice less and one Short at 0.5 more, with the number of voices unchanged.
    EXPECT_NEAR(out.back(), 0.02f * (Mixer::MaxVoices - 1) + 0.5f, 1e-5f);
}

TEST_F(MixerTest, LoudPileUpIsLimitedToFullScale) {
    for (int i = 0; i < 4; ++i) mixer.Play(LongLoud);
    // Four voices at 0.9 add up to 3.6, which is held at exactly 1.
    for (float s : Mix(32)) EXPECT_EQ(s, 1.0f);
}

TEST_F(MixerTest, RepeatsSoonerThanTheClipsIntervalAreDropped) {
    // Asked for every 800 frames (each frame of a 60 Hz game) for one second; the interval is 0.25 s.
    int starts = 0;
    for (int frame = 0; frame < 60; ++frame) {
        mixer.Play(Impulse);
        // Impulse is one sample long, so each nonzero sample is one start.
        for (float s : Mix(800)) starts += s != 0.0f;
    }
    // 0.25 s is 15 game frames, so the sound starts at frames 0, 15, 30 and 45.
    EXPECT_EQ(starts, 4);
}

TEST_F(MixerTest, EveryChannelOfAFrameCarriesTheMix) {
    mixer.Play(Short);
    std::vector<float> out = Mix(120, 2);
    for (int i = 0; i < 120; ++i) {
        EXPECT_EQ(out[2 * i], out[2 * i + 1]);
        // The clip advances once per frame, not once per value written, so its 100 samples fill
        // 100 frames in stereo too.
        EXPECT_FLOAT_EQ(out[2 * i], i < 100 ? 0.5f : 0.0f);
    }
}

TEST_F(MixerTest, SilentOrNaNRequestsPlayNothing) {
    mixer.Play(LongLoud, 0.0f);
    // A NaN volume must be turned away, since adding it in would make the whole sum NaN.
    mixer.Play(LongLoud, std::nanf(""));
    for (float s : Mix(16)) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, RequestsBeyondTheQueueAreRefusedUntilMixed) {
    int accepted = 0;
    for (uint32_t i = 0; i < PlayQueue::Capacity + 5; ++i) accepted += mixer.Play(Short);
    EXPECT_EQ(accepted, static_cast<int>(PlayQueue::Capacity));
    // Mixing a single frame is enough to take the waiting requests out of the queue.
    Mix(1);
    EXPECT_TRUE(mixer.Play(Short));
}

TEST_F(MixerTest, ResetStopsVoicesAndDropsPendingRequests) {
    mixer.Play(LongLoud);
    Mix(8);
    // Not mixed yet, so Reset meets one playing voice and one request still in the queue.
    mixer.Play(Medium);
    mixer.Reset();
    for (float s : Mix(64)) EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace Skyvane::Engine
