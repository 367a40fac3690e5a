// A scripted play-through of the shipped game, headless: the menu's screens, choosing a skin, a won race with
// its egg, the next level, and hatching the egg once the clock has passed its time.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "game/core/DateTime.hpp"
#include "game/services/Autopilot.hpp"
#include "game/ui/DebugScreenOpener.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/SkinButton.hpp"
#include "tests/game/ui/ScreenFixture.hpp"

namespace Skyvane::Testing {
namespace {

class PlayThroughTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGame();
        CleanEngine();
        Engine::Preferences::Store().SetInt("Level", 1);  // the skin button shows from the second level on
        Engine::Runtime::Instance().SetPlatform(&platform);
        Engine::Time::SetRealtimeSource([] { return static_cast<float>(Engine::Time::time()); });
        Engine::Time::SetUtcSource([this] { return now; });
        Engine::Log::SetTraceSink([this](const nlohmann::ordered_json& line) { trace.push_back(line); });
        Engine::SceneLoader::LoadSceneFile("scenes/Boot.json");
    }
    void TearDown() override { CleanEngine(); }  // the platform and the sinks are this fixture's

    void Frame() {
        if (pilot) platform.next.push_back([this] { pilot->Feed(++pilotFrame); });
        Engine::Runtime::Instance().Frame(1.0f / 60.0f);
    }
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    void Tap(glm::vec2 at) {
        platform.next.push_back([this, at] { platform.fingers().Down({0, 0}, at); });
        Frame();
        platform.next.push_back([this, at] { platform.fingers().Up({0, 0}, at); });
        Frame();
    }
    void TapOn(const Engine::GameObject& object) {
        Engine::UiLayout::Refresh();
        Tap(object.GetComponent<Engine::UiRect>()->screenRect().center());
    }
    std::shared_ptr<GameData> Data() const { return Engine::Services::Get<GameData>(); }
    GameState State() const { return Data() ? Data()->State : GameState::None; }
    UI& Ui() const { return *Engine::Services::Get<UI>(); }
    bool Shown(const Screen* s) const { return s->gameObject().activeInHierarchy(); }
    // Waits for a level to be set up, then taps its loading screen away.
    void EnterLevel(const std::shared_ptr<GameData>& previous) {
        ASSERT_TRUE(RunUntil([&] { return Data() && Data() != previous && State() == GameState::BeforeFly; }, 600));
        auto loading = Engine::Services::Get<LoadingScreen>();
        ASSERT_TRUE(RunUntil([&] { return loading->CanHide; }, 120));
        Tap({540.0f, 960.0f});
        ASSERT_TRUE(RunUntil([&] { return !loading->gameObject().activeSelf(); }, 120));
    }
    std::vector<int> PlayerSpawns() const {
        std::vector<int> skins;
        for (const auto& line : trace)
            if (line.value("type", "") == "spawn" && line.value("player", false)) skins.push_back(line.value("skin", -1));
        return skins;
    }

    ScriptPlatform platform;
    std::unique_ptr<Autopilot> pilot;
    long long pilotFrame = 0;
    int64_t now = DateTime::FromParts(2025, 1, 1, 12, 0, 0).Ticks();
    std::vector<nlohmann::ordered_json> trace;
};

TEST_F(PlayThroughTest, MenusSkinsARaceTheEggAndItsHatching) {
    ASSERT_NO_FATAL_FAILURE(EnterLevel(nullptr));
    UI& ui = Ui();
    MenuScreen& menu = *ui.MenuScreen;
    auto& options = static_cast<OptionsScreen&>(*ui.OptionsScreen);

    // Menu -> options -> authors -> back -> back: none of these taps starts the race.
    TapOn(menu.OptionButton->gameObject());
    ASSERT_TRUE(Shown(&options));
    TapOn(options.AuthorsButton->gameObject());
    ASSERT_TRUE(Shown(ui.AuthorsScreen.get()));
    TapOn(static_cast<AuthorsScreen&>(*ui.AuthorsScreen).BackButton->gameObject());
    TapOn(options.BackButton->gameObject());
    ASSERT_TRUE(Shown(&menu));
    EXPECT_EQ(State(), GameState::BeforeFly);

    // Skins: choose skin 2; the bird is replaced in the next frame and remembered.
    const size_t spawnsBefore = PlayerSpawns().size();
    TapOn(menu.SkinButton->gameObject());
    SkinScreen& skins = *ui.SkinScreen;
    ASSERT_TRUE(Shown(&skins));
    ASSERT_EQ(skins.buttons().size(), 8u);
    TapOn(skins.buttons()[2]->gameObject());
    // The click reaches the button before the race runs in that frame, so the spawner replaces the bird at once.
    ASSERT_EQ(PlayerSpawns().size(), spawnsBefore + 1);
    EXPECT_EQ(PlayerSpawns().back(), 2);
    EXPECT_EQ(GameProgress().CurrentBird(), 2);
    TapOn(skins.BackButton->gameObject());
    ASSERT_TRUE(Shown(&menu));
    EXPECT_EQ(State(), GameState::BeforeFly);

    // The race, flown by the pilot, until it is won: the egg screen opens with an egg due in a day.
    pilot = std::make_unique<Autopilot>();
    ASSERT_TRUE(RunUntil([&] { return State() == GameState::Win; }, 30000)) << "the race was never won";
    const auto won = Data();
    ASSERT_TRUE(RunUntil([&] { return Shown(ui.EggScreen.get()); }, 10));
    GameProgress progress;
    ASSERT_TRUE(progress.HasEgg());
    const DateTime due = DateTime::FromBinary(progress.EggTime());
    const double wait = due.SecondsSince(DateTime(now, DateTimeKind::Utc));
    EXPECT_EQ(wait, DebugScreenOpener::Enabled() ? 30.0 : 24.0 * 3600);  // development builds wait half a minute

    // The egg screen's button goes on to the next level (the pilot presses it once it shows).
    ASSERT_TRUE(RunUntil([&] { return Data() != won; }, 1200));
    pilot.reset();
    ASSERT_NO_FATAL_FAILURE(EnterLevel(won));
    EXPECT_EQ(Engine::SceneManager::Instance().activeSceneName(), "Level03");
    EXPECT_EQ(PlayerSpawns().back(), 2);

    // Waiting: the countdown shows; once the clock passes the hatch time the hatch button replaces it.
    ASSERT_TRUE(RunUntil([&] { return menu.EggTimer->gameObject().activeInHierarchy(); }, 90));
    EXPECT_FALSE(menu.GiveEggRoot->activeSelf());
    now = due.Ticks() + DateTime::TicksPerSecond;
    ASSERT_TRUE(RunUntil([&] { return menu.GiveEggRoot->activeInHierarchy(); }, 90));
    EXPECT_FALSE(menu.EggTimer->gameObject().activeSelf());
    TapOn(menu.GiveEggButton->gameObject());
    ASSERT_TRUE(Shown(&skins));
    ASSERT_TRUE(skins.pendingGrant().has_value());
    const int32_t granted = *skins.pendingGrant();
    EXPECT_GE(granted, 3);
    ASSERT_TRUE(RunUntil([&] { return !Shown(&skins); }, 600));  // the sweep ends on the menu
    EXPECT_TRUE(Shown(&menu));
    EXPECT_FALSE(progress.HasEgg());
    CollectionState stored("Skins");
    stored.Restore();
    EXPECT_EQ(stored.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2, granted}));
    EXPECT_EQ(progress.CurrentBird(), granted);
    EXPECT_EQ(State(), GameState::BeforeFly);
}

}  // namespace
}  // namespace Skyvane::Testing
