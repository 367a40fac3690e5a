#include "engine/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace Skyvane::Engine {
namespace {

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    double crossingsPerSecond = 0.0;
    bool finite = true;
};

Stats Measure(const std::vector<float>& samples) {
    Stats stats;
    double sum = 0.0;
    int crossings = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        stats.finite = stats.finite && std::isfinite(s);
        stats.peak = std::max(stats.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
        if (i > 0 && (samples[i - 1] < 0.0f) != (s < 0.0f)) ++crossings;
    }
    stats.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    stats.crossingsPerSecond = crossings * static_cast<double>(SoundBank::SampleRate) / samples.size();
    return stats;
}

TEST(SoundBankTest, EverySoundIsShortAudibleFiniteAndWithinFullScale) {
    const SoundBank bank;
    for (std::size_t i = 0; i < SoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        const std::vector<float>& samples = bank.Get(id).samples;
        SCOPED_TRACE(SoundName(id));
        const double seconds = static_cast<double>(samples.size()) / SoundBank::SampleRate;
        EXPECT_GE(seconds, 0.01);
        EXPECT_LE(seconds, 1.5);
        const Stats stats = Measure(samples);
        EXPECT_TRUE(stats.finite);
        EXPECT_LE(stats.peak, 1.0f);
        EXPECT_GT(stats.peak, 0.3f);
        EXPECT_GT(stats.rms, 0.02);
        // Starts and ends at rest, so it does not click on or off.
        EXPECT_LT(std::fabs(samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(samples.back()), 1e-3f);
    }
}

TEST(SoundBankTest, TheChimeIsBrightAndTheThudIsLow) {
    const SoundBank bank;
    const double chime = Measure(bank.Get(SoundId::Collect).samples).crossingsPerSecond;
    const double thud = Measure(bank.Get(SoundId::Hit).samples).crossingsPerSecond;
    EXPECT_GT(chime, 2000.0);
    EXPECT_LT(thud, 400.0);
}

TEST(SoundBankTest, SynthesisIsTheSameEveryStart) {
    const SoundBank a, b;
    for (std::size_t i = 0; i < SoundCount; ++i)
        EXPECT_EQ(a.Get(static_cast<SoundId>(i)).samples, b.Get(static_cast<SoundId>(i)).samples);
}

TEST(SoundBankTest, TheWingBeatCannotRestartEveryFrame) {
    // The game asks for it every frame the bird climbs; its interval keeps that to a wing beat.
    EXPECT_GE(SoundBank().Get(SoundId::Flap).minInterval, 0.15f);
}

}  // namespace
}  // namespace Skyvane::Engine
