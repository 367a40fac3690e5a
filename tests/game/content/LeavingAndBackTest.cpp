// Leaving the app and coming back, and the system's Back, on the shipped game as the headless back end reports
// them: a race paused mid-flight stops time and sound, shows its paused state, goes on only on a tap and is then
// still won; Back walks the screens out as their own buttons do and leaves the app from the menu.
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/Mixer.hpp"
#include "engine/scene/AppLifecycle.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/BackAndPause.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/PauseScreen.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

constexpr float Step = 1.0f / 60.0f;

class LeavingAndBackTest : public ::testing::Test {
protected:
    // Frames until `done` holds; false when it never does within `frames`.
    bool RunUntil(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            run.Frame(Step);
        }
        return done();
    }
    static bool Showing(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
    static UI& Ui() { return *Engine::Services::Get<UI>(); }
    static GameState State() { return Engine::Services::Get<GameData>()->State; }
    PauseScreen* Pause() { return Ui().gameObject().GetComponent<BackAndPause>()->PauseScreen.get(); }
    static bool LoadingUp() {
        auto loading = Engine::Services::Get<LoadingScreen>();
        return Engine::IsAlive(loading) && Showing(loading.get());
    }

    // A finger's tap on the middle of a widget, down in one frame and up in the next, as a back end delivers it.
    void Tap(const Engine::Component& widget) {
        const glm::vec2 at = widget.gameObject().GetComponent<Engine::UiRect>()->screenRect().center();
        run.platform.QueueTouch(7, Engine::TouchPhase::Began, at);
        run.Frame(Step);
        run.platform.QueueTouch(7, Engine::TouchPhase::Ended, at);
        run.Frame(Step);
        run.Frame(Step);
    }

    // The first level's menu, the loading screen tapped away by the player.
    void ToTheMenu() {
        run.platform.SetInputHook(nullptr);
        run.Start("Boot");
        ASSERT_TRUE(RunUntil([] {
            auto loading = Engine::Services::Get<LoadingScreen>();
            return Engine::Services::Get<GameData>() && LoadingUp() && loading->CanHide;
        }));
        run.platform.QueueTouch(0, Engine::TouchPhase::Began, {540.0f, 960.0f});
        run.Frame(Step);
        run.platform.QueueTouch(0, Engine::TouchPhase::Ended, {540.0f, 960.0f});
        ASSERT_TRUE(RunUntil([] { return !LoadingUp(); }, 200));
        ASSERT_TRUE(Showing(Ui().MenuScreen.get()));
    }

    GameRun run;
};

TEST_F(LeavingAndBackTest, APauseMidRaceStopsTimeAndSoundAndGoesOnOnlyOnTheTap) {
    run.Start("Boot");
    ASSERT_TRUE(RunUntil([] { return Engine::Services::Get<GameData>() && State() == GameState::Fly; }));
    for (int i = 0; i < 90; ++i) run.Frame(Step);
    ASSERT_EQ(State(), GameState::Fly);
    ASSERT_GT(Engine::Input::touchCount(), 0) << "the autopilot's finger is on the screen";

    const double time = Engine::Time::time();
    const auto frames = Engine::Time::frameCount();
    run.platform.SetForeground(false);
    EXPECT_TRUE(Engine::Mixer::paused());
    for (int i = 0; i < 30; ++i) run.Frame(Step);
    EXPECT_EQ(Engine::Time::time(), time);
    EXPECT_EQ(Engine::Time::frameCount(), frames);
    EXPECT_TRUE(Showing(Pause()));

    // Back in the foreground, the race still waits for the player.
    run.platform.SetForeground(true);
    for (int i = 0; i < 30; ++i) run.Frame(Step);
    EXPECT_EQ(Engine::Time::time(), time);
    EXPECT_TRUE(Engine::AppLifecycle::paused());
    EXPECT_TRUE(Engine::Mixer::paused());
    EXPECT_TRUE(Showing(Pause()));

    Tap(*Pause()->ResumeTap);
    EXPECT_FALSE(Showing(Pause()));
    EXPECT_FALSE(Engine::AppLifecycle::paused());
    EXPECT_FALSE(Engine::Mixer::paused());
    EXPECT_GT(Engine::Time::time(), time);

    // A pilot puts its finger down again, as a player does, and wins: the pause cost the bird nothing.
    Autopilot again;
    run.platform.SetInputHook([&again](long long frame) { again.Feed(frame); });
    const size_t from = run.trace.size();
    ASSERT_TRUE(RunUntil([&] { return !run.Events("level_finish", from).empty(); }, 120 * 60));
    EXPECT_EQ(run.Events("level_finish", from)[0]["params"]["result"], "win");
}

TEST_F(LeavingAndBackTest, TheFingerHeldWhenThePauseCameEndsWhenPlayGoesOn) {
    run.Start("Boot");
    ASSERT_TRUE(RunUntil([] { return Engine::Services::Get<GameData>() && State() == GameState::Fly; }));
    run.platform.SetInputHook(nullptr);
    const glm::vec2 at{540.0f, 700.0f};
    run.platform.QueueTouch(3, Engine::TouchPhase::Began, at);
    run.Frame(Step);
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    const int held = Engine::Input::GetTouch(0).fingerId;
    run.platform.SetForeground(false);
    run.Frame(Step);
    run.platform.SetForeground(true);
    const glm::vec2 tap = Pause()->ResumeTap->gameObject().GetComponent<Engine::UiRect>()->screenRect().center();
    run.platform.QueueTouch(5, Engine::TouchPhase::Began, tap);
    run.Frame(Step);
    run.platform.QueueTouch(5, Engine::TouchPhase::Ended, tap);
    run.Frame(Step);
    ASSERT_FALSE(Engine::AppLifecycle::paused());
    // The first frame of play again sees the held finger come up where it was, and nothing else.
    run.Frame(Step);
    ASSERT_EQ(Engine::Input::touchCount(), 1);
    EXPECT_EQ(Engine::Input::GetTouch(0).fingerId, held);
    EXPECT_EQ(Engine::Input::GetTouch(0).phase, Engine::TouchPhase::Ended);
    EXPECT_EQ(Engine::Input::GetTouch(0).position, at);
    run.Frame(Step);
    EXPECT_EQ(Engine::Input::touchCount(), 0);
}

TEST_F(LeavingAndBackTest, LeavingOutsideARaceShowsNoPauseAndPlayGoesOnAtOnce) {
    ToTheMenu();
    run.platform.SetForeground(false);
    run.Frame(Step);
    EXPECT_FALSE(Showing(Pause()));
    run.platform.SetForeground(true);
    EXPECT_FALSE(Engine::AppLifecycle::paused());
}

TEST_F(LeavingAndBackTest, BackClosesEachOverlayAsItsButtonDoesAndLeavesFromTheMenu) {
    ToTheMenu();
    UI& ui = Ui();
    Tap(*ui.MenuScreen->OptionButton);
    ASSERT_TRUE(Showing(ui.OptionsScreen.get()));
    Tap(*dynamic_cast<OptionsScreen&>(*ui.OptionsScreen).AuthorsButton);
    ASSERT_TRUE(Showing(ui.AuthorsScreen.get()));

    run.platform.PressBack();
    run.Frame(Step);
    EXPECT_FALSE(Showing(ui.AuthorsScreen.get()));
    EXPECT_TRUE(Showing(ui.OptionsScreen.get()));
    run.platform.PressBack();
    run.Frame(Step);
    EXPECT_FALSE(Showing(ui.OptionsScreen.get()));
    EXPECT_TRUE(Showing(ui.MenuScreen.get()));
    EXPECT_FALSE(run.platform.quitRequested());

    // On the first level the menu has no skin button; the skin screen is opened as the egg's hatch opens it.
    ui.MenuScreen->Show(false);
    ui.SkinScreen->Show(true);
    run.Frame(Step);
    run.platform.PressBack();
    run.Frame(Step);
    EXPECT_FALSE(Showing(ui.SkinScreen.get()));
    EXPECT_TRUE(Showing(ui.MenuScreen.get()));

    run.platform.PressBack();
    run.Frame(Step);
    EXPECT_TRUE(run.platform.quitRequested());
}

TEST_F(LeavingAndBackTest, BackMidRacePausesAndBackOnThePauseLeaves) {
    run.Start("Boot");
    ASSERT_TRUE(RunUntil([] { return Engine::Services::Get<GameData>() && State() == GameState::Fly; }));
    run.platform.PressBack();
    run.Frame(Step);
    const double time = Engine::Time::time();
    run.Frame(Step);
    EXPECT_TRUE(Showing(Pause()));
    EXPECT_EQ(Engine::Time::time(), time);
    EXPECT_FALSE(run.platform.quitRequested());
    run.platform.PressBack();
    run.Frame(Step);
    EXPECT_TRUE(run.platform.quitRequested());
}

}  // namespace
}  // namespace Skyvane::Testing
