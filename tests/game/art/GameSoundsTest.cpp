/*
 * Builds sound banks from the game's recipes and checks the samples they hold. Measure reduces a
 * sound to its peak, loudness and rate of sign changes, and the tests hold those figures against
 * limits for length, level and pitch. Other tests compare whole sample arrays, between two
 * separately built banks and between a fresh bank and the shared one that RegisterArt fills.
 */
#include "game/art/GameSounds.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/Audio.hpp"
#include "game/art/ArtRegistration.hpp"

namespace Skyvane {
namespace {

using Engine::SoundBank;
using Engine::SoundId;

SoundBank GameBank() { return SoundBank(GameSounds::Recipes()); }

struct Stats {
    float peak = 0.0f;
    double rms = 0.0;
    double crossingsPerSecond = 0.0;
    bool finite = true;
};

// Needs at least one sample, since both averages divide by the sample count.
Stats Measure(const std::vector<float>& samples) {
    Stats stats;
    double sum = 0.0;
    int crossings = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float s = samples[i];
        // Tracked apart from the peak, because std::max keeps the old peak when the new value is
        // NaN.
        stats.finite = stats.finite && std::isfinite(s);
        stats.peak = std::max(stats.peak, std::fabs(s));
        sum += static_cast<double>(s) * s;
        // Zero counts as positive, so -0.1, 0, 0.1 is one crossing and not two.
        if (i > 0 && (samples[i - 1] < 0.0f) != (s < 0.0f)) ++crossings;
    }
    stats.rms = std::sqrt(sum / static_cast<double>(samples.size()));
    stats.crossingsPerSecond = crossings * static_cast<double>(SoundBank::SampleRate) / samples.size();
    return stats;
}

TEST(GameSoundsTest, EverySoundIsShortAudibleFiniteAndWithinFullScale) {
    const SoundBank bank = GameBank();
    for (int i = 0; i < GameSounds::Count; ++i) {
        const auto id = static_cast<SoundId>(i);
        const std::vector<float>& samples = bank.Get(id).samples;
        SCOPED_TRACE(bank.Name(id));
        EXPECT_FALSE(bank.Name(id).empty());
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

TEST(GameSoundsTest, TheChimeIsBrightAndTheThudIsLow) {
    const SoundBank bank = GameBank();
    const double chime = Measure(bank.Get(GameSounds::Collect).samples).crossingsPerSecond;
    const double thud = Measure(bank.Get(GameSounds::Hit).samples).crossingsPerSecond;
    // A plain tone crosses zero twice per cycle, so 2000 crossings a second is about 1000 Hz, and
    // the thud's limit of 400 is about 200 Hz.
    EXPECT_GT(chime, 2000.0);
    EXPECT_LT(thud, 400.0);
}

TEST(GameSoundsTest, SynthesisIsTheSameEveryStart) {
    // The samples must match exactly, so noise in a recipe has to repeat from one bank to the
    // next.
    const SoundBank a = GameBank(), b = GameBank();
    for (int i = 0; i < GameSounds::Count; ++i)
        EXPECT_EQ(a.Get(static_cast<SoundId>(i)).samples, b.Get(static_cast<SoundId>(i)).samples);
}

TEST(GameSoundsTest, TheWingBeatCannotRestartEveryFrame) {
    // The game asks for it every frame the bird climbs; its interval keeps that to a wing beat.
    EXPECT_GE(GameBank().Get(GameSounds::Flap).minInterval, 0.15f);
}

TEST(GameSoundsTest, RegisteringTheArtFillsTheBankTheSoundOutputPlays) {
    RegisterArt();
    const SoundBank expected = GameBank();
    for (const Engine::SoundRecipe& recipe : GameSounds::Recipes()) {
        EXPECT_EQ(Engine::Audio::Bank().Name(recipe.id), recipe.name);
        EXPECT_EQ(Engine::Audio::Bank().Get(recipe.id).samples, expected.Get(recipe.id).samples) << recipe.name;
    }
}

}  // namespace
}  // namespace Skyvane
