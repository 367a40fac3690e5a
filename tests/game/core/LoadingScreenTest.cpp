#include <gtest/gtest.h>

#include "engine/core/Services.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/Helper.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane {
namespace {

using Engine::SceneManager;

class LoadingScreenTest : public ::testing::Test {
protected:
    LoadingScreen& MakeScreen(std::vector<std::string> quotes = {"first", "second", "third"}) {
        Engine::GameObject& object = SceneManager::Instance().Create("Loading");
        auto& group = object.AddComponent<Engine::CanvasGroup>();
        auto& label = object.AddComponent<Engine::Text>();
        auto& screen = object.AddComponent<LoadingScreen>();
        screen.Quotes = std::move(quotes);
        screen.CanvasGroup = &group;
        screen.Label = &label;
        screen.FadeTime = 0.5f;
        screen.Delay = 0.25f;
        screen.EaseCurve = Engine::Curve::Linear();
        return screen;
    }
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) Engine::Runtime::Instance().Frame(dt);
    }
    std::string Shown(LoadingScreen& s) { return s.Label->text; }
};

TEST_F(LoadingScreenTest, QuotesRotateFromTheStoredCounter) {
    Engine::Preferences::Store().SetInt("Quote", 7);
    LoadingScreen& screen = MakeScreen();
    Frames(1);  // starts: registers itself and fades in at once
    EXPECT_EQ(Shown(screen), "second");
    EXPECT_EQ(screen.QuoteNumber(), 8);
    // Shown again before it was ever released (the boot's level load a frame later): the same quote stays up.
    LoadingScreen::DoShow([] {});
    EXPECT_EQ(Shown(screen), "second");
    EXPECT_EQ(screen.QuoteNumber(), 8);
    // Each later level change is a cover of its own, with the next quote.
    LoadingScreen::Hide();
    LoadingScreen::DoShow([] {});
    EXPECT_EQ(Shown(screen), "third");
    LoadingScreen::Hide();
    LoadingScreen::DoShow([] {});
    EXPECT_EQ(Shown(screen), "first");
    EXPECT_EQ(Engine::Preferences::Store().GetInt("Quote"), 10);
}

TEST_F(LoadingScreenTest, ParsingDropsEmptyLinesAndBreaksMarkedLines) {
    EXPECT_EQ(LoadingScreen::ParseQuotes("one\n\ntwo\\nlines\r\n\nthree\n"),
              (std::vector<std::string>{"one", "two\\nlines", "three"}));
    // A line of nothing but carriage returns would show an empty screen.
    EXPECT_EQ(LoadingScreen::ParseQuotes("one\r\r\n\r\r\n"), std::vector<std::string>{"one"});
    LoadingScreen& screen = MakeScreen({"two\\nlines"});
    Frames(1);
    EXPECT_EQ(Shown(screen), "two\nlines");
}

TEST_F(LoadingScreenTest, CallbackRunsOnceOpaqueAfterTheDelay) {
    LoadingScreen& screen = MakeScreen();
    Frames(20);
    screen.CanHide = true;
    screen.Click();
    Frames(20);  // faded out and switched off
    ASSERT_FALSE(screen.gameObject().activeSelf());
    int calls = 0;
    LoadingScreen::DoShow([&] { ++calls; });
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 0.0f);
    Frames(5);  // 0.25 s: still within the delay
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 0.0f);
    EXPECT_EQ(calls, 0);
    Frames(11);  // past delay + fade
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(LoadingScreenTest, ACoverAlreadyUpStaysOpaqueWhenShownAgain) {
    LoadingScreen& screen = MakeScreen();
    screen.CanvasGroup->alpha = 1.0f;  // as the shipped screen starts: opaque from its first frame
    Frames(1);
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 1.0f);
    int calls = 0;
    LoadingScreen::DoShow([&] { ++calls; });
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 1.0f);
        Frames(1);
    }
    EXPECT_EQ(calls, 1) << "nothing left to fade: the callback runs once the delay is over";

    // Shown again while fading out, it turns back from where it is instead of blinking to transparent.
    screen.CanHide = true;
    screen.Click();
    Frames(4);
    const float fading = screen.CanvasGroup->alpha;
    ASSERT_GT(fading, 0.0f);
    ASSERT_LT(fading, 1.0f);
    LoadingScreen::DoShow([] {});
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, fading);
    Frames(20);
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 1.0f);
}

TEST_F(LoadingScreenTest, TapDismissesOnlyAfterHide) {
    LoadingScreen& screen = MakeScreen();
    Frames(20);
    screen.Click();
    Frames(20);
    EXPECT_TRUE(screen.gameObject().activeSelf());  // ignored: not allowed yet
    LoadingScreen::Hide();
    EXPECT_TRUE(screen.CanHide);
    Frames(20);
    EXPECT_TRUE(screen.gameObject().activeSelf());  // Hide alone does not fade out
    screen.Click();
    Frames(20);
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, TapsDuringTheFadeOutDoNotHoldTheScreenUp) {
    LoadingScreen& screen = MakeScreen();
    Frames(20);
    LoadingScreen::Hide();
    screen.Click();
    // An impatient player taps every frame; the fade (0.5 s) still ends on time.
    for (int frame = 0; frame < 12; ++frame) {
        Frames(1);
        screen.Click();
    }
    EXPECT_FALSE(screen.gameObject().activeSelf());
    // The next show may be dismissed again.
    LoadingScreen::DoShow([] {});
    Frames(20);
    LoadingScreen::Hide();
    screen.Click();
    Frames(12);
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

TEST_F(LoadingScreenTest, FadingOutDropsAPendingCallback) {
    LoadingScreen& screen = MakeScreen();
    Frames(1);
    int calls = 0;
    LoadingScreen::DoShow([&] { ++calls; });
    Frames(2);
    screen.Show(false);
    EXPECT_FALSE(screen.hasCallback());
    Frames(30);
    EXPECT_EQ(calls, 0);
}

TEST_F(LoadingScreenTest, SecondScreenToStartDestroysItself) {
    LoadingScreen& first = MakeScreen();
    LoadingScreen& second = MakeScreen();
    Engine::Ref<LoadingScreen> firstRef(&first), secondRef(&second);
    Frames(1);
    EXPECT_TRUE(firstRef.alive());
    EXPECT_FALSE(secondRef.alive());
    EXPECT_EQ(Engine::Services::Get<LoadingScreen>().get(), &first);
}

TEST_F(LoadingScreenTest, DoShowWithoutAScreenNeverRunsTheCallback) {
    bool ran = false;
    LoadingScreen::DoShow([&] { ran = true; });
    LoadingScreen::Hide();
    Frames(30);
    EXPECT_FALSE(ran);
}

TEST(LevelSceneNameTest, LevelNumbersWrapAroundTheLevelList) {
    Configuration configuration;
    configuration.Levels = {"A", "B", "C"};
    const std::pair<int, const char*> cases[] = {{0, "A"}, {2, "C"}, {3, "A"}, {7, "B"}};
    for (auto [level, scene] : cases) EXPECT_EQ(Helper::LevelSceneName(configuration, level), scene) << level;
    configuration.Levels.clear();
    EXPECT_THROW(Helper::LevelSceneName(configuration, 0), std::runtime_error);
}

}  // namespace
}  // namespace Skyvane

namespace Skyvane {
namespace {

TEST_F(LoadingScreenTest, AProblemStaysOnScreenUntilTheNextLoad) {
    Testing::ExpectLoggedError expected("Level03 cannot start");
    LoadingScreen& screen = MakeScreen();
    Frames(20);
    LoadingScreen::ShowProblem("Level03 cannot start: No point was found for booster");
    LoadingScreen::Hide();
    screen.Click();
    Frames(20);
    EXPECT_TRUE(screen.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(screen.CanvasGroup->alpha, 1.0f);
    EXPECT_EQ(Shown(screen), "Level03 cannot start: No point was found for booster");
    LoadingScreen::DoShow([] {});  // the next load shows quotes again and may be dismissed
    Frames(20);
    LoadingScreen::Hide();
    EXPECT_TRUE(screen.CanHide);
}

}  // namespace
}  // namespace Skyvane
