/*
 * Runs the SDL output against SDL's dummy driver and against a driver that does not exist. Opening
 * the device opens the shared Audio output, SDL's thread then pulls mixed buffers, and destroying
 * the object closes that output again. The driver is chosen through an environment variable, which
 * has to be set before open.
 */
#include "engine/platform/sdl/SdlAudio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Log.hpp"

namespace Skyvane::Engine {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so TearDown must put the old one back before the fixture
        // is gone.
        _previous = Log::SetSink([this](Log::Level, const std::string& message) { _messages.push_back(message); });
    }
    void TearDown() override {
        Log::SetSink(_previous);
        unsetenv("SDL_AUDIODRIVER");
    }
    bool Logged(const std::string& part) const {
        for (const std::string& m : _messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> _messages;
    Log::Sink _previous;
};

TEST_F(SdlAudioTest, PlaysThroughTheDeviceAndClosesTheOutputWhenDestroyed) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Sounds are added before the device opens, because the bank accepts no more once it has been
    // made.
    for (uint8_t i = 0; i < 3; ++i)
        Audio::AddSound({SoundId{i}, "tone " + std::to_string(i), [](int rate) {
                             return std::vector<float>(static_cast<std::size_t>(rate / 20), 0.25f);
                         }});
    {
        SdlAudio audio;
        ASSERT_TRUE(audio.open()) << (_messages.empty() ? "" : _messages.back());
        EXPECT_TRUE(Audio::IsOpen());
        EXPECT_GE(audio.channels(), 1);
        // Game-side requests while SDL's thread pulls buffers.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (int i = 0; audio.framesPlayed() < 4800 && std::chrono::steady_clock::now() < until; ++i) {
            Audio::Play(static_cast<SoundId>(i % 3));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GE(audio.framesPlayed(), 4800u);
    }
    EXPECT_FALSE(Audio::IsOpen());
}

TEST_F(SdlAudioTest, WithoutAWorkingDriverItLogsAndStaysSilent) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudio audio;
    EXPECT_FALSE(audio.open());
    EXPECT_FALSE(Audio::IsOpen());
    EXPECT_TRUE(Logged("no sound"));
    Audio::Play(SoundId{0});  // harmless with no output
}

}  // namespace
}  // namespace Skyvane::Engine
