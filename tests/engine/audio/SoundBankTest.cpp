// The bank a game fills with its recipes: clips by id, names for logs, and refusal of ids it cannot hold.
#include "engine/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Skyvane::Engine {
namespace {

// A hundredth of a second of constant level: a rate of 48000 gives 480 samples.
std::vector<float> Samples(int sampleRate, float level) { return std::vector<float>(static_cast<std::size_t>(sampleRate / 100), level); }

TEST(SoundBankTest, MakesEachRecipeAtItsIdAndLeavesOtherIdsSilent) {
    // The recipes come out of id order with a gap at 1, so a bank that stored them by position
    // would fail.
    const SoundBank bank({{SoundId{2}, "chirp", [](int rate) { return Samples(rate, 0.5f); }, 0.2f},
                          {SoundId{0}, "tick", [](int rate) { return Samples(rate, -0.25f); }, 0.0f}});
    EXPECT_EQ(bank.Name(SoundId{2}), "chirp");
    EXPECT_EQ(bank.Get(SoundId{2}).samples, Samples(SoundBank::SampleRate, 0.5f));
    EXPECT_FLOAT_EQ(bank.Get(SoundId{2}).minInterval, 0.2f);
    EXPECT_EQ(bank.Get(SoundId{0}).samples.front(), -0.25f);
    // A gap between used ids, the first id after them, and the last one the bank can hold.
    for (SoundId none : {SoundId{1}, SoundId{3}, SoundId{MaxSounds - 1}}) {
        EXPECT_TRUE(bank.Get(none).samples.empty());
        EXPECT_EQ(bank.Name(none), "");
    }
}

TEST(SoundBankTest, RefusesAnIdItCannotHoldOrOneTakenAlready) {
    auto make = [](int rate) { return Samples(rate, 0.1f); };
    // MaxSounds itself is the first id out of range.
    EXPECT_THROW(SoundBank({{SoundId{MaxSounds}, "far", make}}), std::invalid_argument);
    // Written as a try block because the message matters too: it must name the sound that already
    // holds the id.
    try {
        SoundBank({{SoundId{1}, "first", make}, {SoundId{1}, "second", make}});
        ADD_FAILURE() << "a second recipe for one id was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"first\""), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Skyvane::Engine
