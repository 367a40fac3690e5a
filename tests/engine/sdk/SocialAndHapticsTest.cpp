/*
 * Checks the built-in defaults of the social and haptics back ends and how they are replaced. Both
 * are held in static state, and setting null brings the default back, so the tests do that first
 * to start from a known state and again before they end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/sdk/Haptics.hpp"
#include "engine/sdk/LocalSocialService.hpp"
#include "engine/sdk/NullHaptics.hpp"
#include "engine/sdk/Social.hpp"

namespace Skyvane::Engine {
namespace {

TEST(SocialTest, LocalServiceInitialisesAtOnceAndLogsEachActivation) {
    std::vector<std::string> info;
    auto previous = Log::SetSink([&](Log::Level level, const std::string& m) {
        if (level == Log::Level::Info) info.push_back(m);
    });
    Social::SetService(nullptr);
    SocialService& service = Social::Service();
    ASSERT_NE(dynamic_cast<LocalSocialService*>(&service), nullptr);
    EXPECT_FALSE(service.IsInitialized());

    // Read inside the callback, because the service must already count as initialised when it
    // calls back, not just once Init has returned.
    bool initializedInCallback = false;
    int hides = 0;
    service.Init([&] { initializedInCallback = service.IsInitialized(); }, [&](bool) { ++hides; });
    EXPECT_TRUE(initializedInCallback);
    EXPECT_EQ(hides, 0);
    service.ActivateApp();
    service.ActivateApp();
    EXPECT_EQ(info, (std::vector<std::string>{"social: app activated (1)", "social: app activated (2)"}));

    // The service outlives scene reloads: the same instance answers until replaced.
    EXPECT_EQ(&Social::Service(), &service);
    EXPECT_TRUE(Social::Service().IsInitialized());
    Log::SetSink(previous);
    Social::SetService(nullptr);
}

class CountingHaptics : public Haptics {
public:
    explicit CountingHaptics(int& ticks) : _ticks(ticks) {}
    bool PlayTick() override { return ++_ticks > 0; }

private:
    // Refers to the test's own counter: the object is given away to Haptics::Set, so the test has
    // no handle to ask, and the count must still be readable after the back end is replaced.
    int& _ticks;
};

TEST(HapticsTest, DefaultPlaysNothingAndSetBackEndReceivesTicks) {
    Haptics::Set(nullptr);
    EXPECT_NE(dynamic_cast<NullHaptics*>(&Haptics::Current()), nullptr);
    EXPECT_FALSE(Haptics::Tick());

    int ticks = 0;
    Haptics::Set(std::make_unique<CountingHaptics>(ticks));
    EXPECT_TRUE(Haptics::Tick());
    Haptics::Tick();
    EXPECT_EQ(ticks, 2);
    // From here a tick must report false and leave the counter at 2.
    Haptics::Set(nullptr);
    EXPECT_FALSE(Haptics::Tick());
    EXPECT_EQ(ticks, 2);
}

}  // namespace
}  // namespace Skyvane::Engine
