// The test programs' own main: a logged error fails the test that logged it unless declared, and every test
// starts on a fresh engine.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <thread>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/tween/Tweens.hpp"
#include "tests/support/EngineReset.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine::Testing {
namespace {

TEST(LoggedErrorsTest, AnUndeclaredErrorFailsTheTestWhateverTheSink) {
    // The macro catches the failure that logging raises and passes only if there is exactly one,
    // with a message containing the given text.
    EXPECT_NONFATAL_FAILURE(Log::Error("the booster table is empty"), "error logged: the booster table is empty");
    // A test that silences the log still sees the failure.
    Log::Sink previous = Log::SetSink([](Log::Level, const std::string&) {});
    // The sink set above discards the message, so this failure can't depend on the text being
    // written anywhere.
    EXPECT_NONFATAL_FAILURE(Log::Error("quietly broken"), "error logged: quietly broken");
    Log::SetSink(previous);
}

TEST(LoggedErrorsTest, AnErrorFromAnotherThreadFailsTheTest) {
    // The plain macro catches failures of the calling thread only, hence the all-threads form. The
    // join is inside the statement so that the worker has logged before the catching ends.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { Log::Error("worker gave up"); }).join(),
                                           "error logged: worker gave up");
}

TEST(LoggedErrorsTest, ADeclaredErrorPassesAndIsCounted) {
    ExpectLoggedError expected("cannot write");
    Log::Error("analytics: cannot write /data/analytics.jsonl");
    Log::Error("preferences: cannot write /data/prefs.json");
    Log::Warn("warnings are never failures");
    // The declaration matches by substring and may match repeatedly: both errors contain "cannot
    // write", and the warning is not counted.
    EXPECT_EQ(expected.count(), 2);
}

TEST(LoggedErrorsTest, OnlyErrorsMatchingADeclarationAreExcused) {
    ExpectLoggedError expected("disk full");
    Log::Error("disk full");
    // A live declaration excuses only its own text; this message lacks "disk full", so it fails
    // and leaves the count at 1.
    EXPECT_NONFATAL_FAILURE(Log::Error("the level has no path"), "error logged: the level has no path");
    EXPECT_EQ(expected.count(), 1);
}

TEST(LoggedErrorsTest, TheInnermostMatchingDeclarationCountsTheError) {
    ExpectLoggedError outer("skin");
    {
        ExpectLoggedError inner("skin 9");
        // This text contains both "skin" and "skin 9", but only the inner declaration counts it.
        // The outer one counts just "no skin 7" later, which is why its total is 1 and not 2.
        Log::Error("no skin 9");
        EXPECT_EQ(inner.count(), 1);
    }
    Log::Error("no skin 7");
    EXPECT_EQ(outer.count(), 1);
}

TEST(LoggedErrorsTest, ADeclaredErrorThatNeverComesFailsTheTest) {
    // The failure is raised when the declaration is destroyed, so the braces end its life inside
    // the macro, where the failure can be caught.
    EXPECT_NONFATAL_FAILURE({ ExpectLoggedError expected("mesh collider index"); },
                            "expected an error containing \"mesh collider index\"; none was logged");
}

class NoRenderPlatform : public Platform {
public:
    bool PollEvents() override { return true; }
};

// Dirties one piece of global state after another, resets, then checks each against its fresh
// value. State newly added to the engine needs a line on both sides of ResetEngine to be covered
// here.
TEST(EngineResetTest, LeavesNothingOfWhatATestChanged) {
    // Static because the runtime is handed its address, which stays valid even if a failed reset
    // leaves it registered.
    static NoRenderPlatform platform;
    SceneManager::Instance().Create("Left over");
    Services::Register<int>(std::make_shared<int>(7));
    Tweens::To(0, 1, 1, [](float) {});
    Time::BeginFrame(0.5f);
    // 42 is a marker no real clock would return, so reading anything else later shows that this
    // source was dropped.
    Time::SetUtcSource([] { return int64_t{42}; });
    Input::FeedTouch(3, TouchPhase::Began, {10, 20});
    // Differs from the default 1080 by 1920 in both directions, so neither check below can pass by
    // chance.
    Display::SetSize(412, 915);
    Analytics::ReportEvent("level_start");
    Preferences::Store().SetInt("Level", 4);
    Assets::SetRoot("/nowhere");
    Runtime::Instance().SetPlatform(&platform);
    Log::SetTraceSink([](const nlohmann::ordered_json&) { FAIL() << "the trace sink outlived its test"; });
    // Both sinks fail the test when called, so a sink left installed is exposed by the next
    // message, such as the warning at the end.
    Log::SetSink([](Log::Level, const std::string&) { FAIL() << "the sink outlived its test"; });

    ResetEngine();

    EXPECT_TRUE(SceneManager::Instance().objects().empty());
    EXPECT_EQ(Services::Get<int>(), nullptr);
    EXPECT_EQ(Tweens::Count(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_NE(Time::UtcNowTicks(), 42);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Display::width(), 1080);
    EXPECT_EQ(Display::height(), 1920);
    EXPECT_EQ(Analytics::Pending(), 0u);
    EXPECT_FALSE(Preferences::Store().HasKey("Level"));
    // Found only if the asset root no longer points to "/nowhere".
    EXPECT_TRUE(Assets::Exists("config/Configuration.json"));
    EXPECT_EQ(Runtime::Instance().platform(), nullptr);
    EXPECT_FALSE(Log::TraceEnabled());
    // Messages go back to standard error.
    ::testing::internal::CaptureStderr();
    // A warning rather than an error, since an undeclared error would itself fail the test. The
    // exact comparison also pins the "warning: " prefix and the newline.
    Log::Warn("back on standard error");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: back on standard error\n");
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
