/*
 * Drives the game's UI screens by showing them directly or tapping their buttons, then checks
 * visibility, stored preferences, master volume, opened links and requested scenes. Most tests
 * call LoadUI first and work on the UI root it returns, while the link tests build a bare canvas
 * with one label and the toggle test needs only a lone object. A tap is queued on the scripted
 * platform and takes effect as frames run, so expectations follow the tap directly. Stored values
 * such as "Level" are written before the screen that reads them is shown.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/audio/AudioVolume.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/OpenHyperlinks.hpp"
#include "game/ui/TextToggle.hpp"
#include "game/ui/WorldProgressBar.hpp"
#include "tests/game/ui/ScreenFixture.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::GameObject;

class MenuScreensTest : public ScreenTest {};

// Reads the screen's own active flag, so an inactive parent does not make this false.
bool Shown(const Screen* screen) { return screen->gameObject().activeSelf(); }

TEST_F(MenuScreensTest, TheShippedRootHoldsEveryScreenAndClearShowsOnlyTheMenu) {
    UI& ui = LoadUI();
    ASSERT_TRUE(ui.SkinScreen && ui.MenuScreen && ui.LoseScreen && ui.WinScreen && ui.GameScreen && ui.OptionsScreen &&
                ui.AuthorsScreen && ui.DebugScreen && ui.Stick && ui.EggScreen);
    // Options is opened first so that Clear has a visible screen to hide, not just a fresh root.
    ui.OptionsScreen->Show(true);
    ui.Clear();
    EXPECT_TRUE(Shown(ui.MenuScreen.get()));
    // The casts give the braced list a single element type, Screen*, without which the loop would
    // not compile.
    for (const Screen* hidden : {static_cast<Screen*>(ui.GameScreen.get()), static_cast<Screen*>(ui.SkinScreen.get()),
                                 ui.LoseScreen.get(), ui.WinScreen.get(), ui.OptionsScreen.get(),
                                 static_cast<Screen*>(ui.EggScreen.get())})
        EXPECT_FALSE(Shown(hidden)) << hidden->gameObject().name();
    // A second request must hand back the registered root; a different instance ID would mean that
    // another UI had been created.
    EXPECT_EQ(Helper::GetOrSetUI(*configuration).GetInstanceID(), ui.GetInstanceID());
}

TEST_F(MenuScreensTest, ButtonsWalkMenuOptionsAuthorsAndBack) {
    UI& ui = LoadUI();
    Engine::Preferences::Store().SetInt("Level", 1);  // the skin button shows from the second level on
    ui.Clear();
    Frames(2);
    TapOn(ui.MenuScreen->OptionButton->gameObject());
    EXPECT_FALSE(Shown(ui.MenuScreen.get()));
    // ASSERT rather than EXPECT, because the next tap makes sense only if this screen really
    // opened.
    ASSERT_TRUE(Shown(ui.OptionsScreen.get()));
    auto& options = static_cast<OptionsScreen&>(*ui.OptionsScreen);
    TapOn(options.AuthorsButton->gameObject());
    EXPECT_FALSE(Shown(ui.OptionsScreen.get()));
    ASSERT_TRUE(Shown(ui.AuthorsScreen.get()));
    TapOn(static_cast<AuthorsScreen&>(*ui.AuthorsScreen).BackButton->gameObject());
    ASSERT_TRUE(Shown(ui.OptionsScreen.get()));
    TapOn(options.BackButton->gameObject());
    EXPECT_TRUE(Shown(ui.MenuScreen.get()));
    EXPECT_FALSE(Shown(ui.OptionsScreen.get()));
    TapOn(ui.MenuScreen->SkinButton->gameObject());
    EXPECT_TRUE(Shown(ui.SkinScreen.get()));
    EXPECT_FALSE(Shown(ui.MenuScreen.get()));
}

TEST_F(MenuScreensTest, FirstLevelHidesWorldProgressAndSkinButton) {
    UI& ui = LoadUI();
    for (int level : {0, 1}) {
        Engine::Preferences::Store().SetInt("Level", level);
        // Show is called again after each change of "Level", since showing the menu is what brings
        // the two objects in line with the stored value.
        ui.MenuScreen->Show(true);
        EXPECT_EQ(ui.MenuScreen->WorldProgressBar->gameObject().activeSelf(), level > 0) << level;
        EXPECT_EQ(ui.MenuScreen->SkinButton->gameObject().activeSelf(), level > 0) << level;
    }
}

// One expected result: prev and next are indexes into the pictures, and current is the index of
// the highlighted marker. Levels count from zero and five share a world, so level 7 with 5
// pictures gives prev 7 / 5 = 1, next 2 and current 7 % 5 = 2.
struct WorldCase {
    int level;
    int pictures;
    int prev, next, current;
};
// GoogleTest finds this operator and uses it to print the parameter in failure messages.
std::ostream& operator<<(std::ostream& out, const WorldCase& c) {
    return out << "level " << c.level << " of " << c.pictures << " pictures";
}

class WorldProgressTest : public ScreenTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldProgressTest, PicturesAndCurrentMarker) {
    const WorldCase c = GetParam();
    UI& ui = LoadUI();
    WorldProgressBar& bar = *ui.MenuScreen->WorldProgressBar;
    bar.WorldIcons.resize(static_cast<size_t>(c.pictures));
    // Each picture's name carries its index, so a wrong sprite in a failure shows which index was
    // picked.
    for (int i = 0; i < c.pictures; ++i) bar.WorldIcons[static_cast<size_t>(i)] = "world_" + std::to_string(i);
    bar.Init(3);  // an earlier build of the markers, to be replaced
    bar.Init(c.level);
    EXPECT_EQ(bar.Prev->sprite, "world_" + std::to_string(c.prev));
    EXPECT_EQ(bar.Next->sprite, "world_" + std::to_string(c.next));
    const auto& marks = bar.Root->children();
    // Init has run twice by now, so markers left from the first build would push the count above
    // five. The loop below indexes up to 4 and relies on this check.
    ASSERT_EQ(marks.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(marks[static_cast<size_t>(i)]->gameObject().name(), i == c.current ? "CurrentLevelMark" : "LevelMark")
            << "marker " << i;
}

// Covers the first and last level of a world, the step into the next one and a level in the
// middle. The last case wraps around: level 14 is in world 2, and with 3 pictures the next is (2 +
// 1) % 3 = 0.
INSTANTIATE_TEST_SUITE_P(Levels, WorldProgressTest,
                         ::testing::Values(WorldCase{0, 5, 0, 1, 0}, WorldCase{4, 5, 0, 1, 4}, WorldCase{5, 5, 1, 2, 0},
                                           WorldCase{7, 5, 1, 2, 2}, WorldCase{14, 3, 2, 0, 4}));

TEST_F(MenuScreensTest, WorldProgressNeedsIntervalAndPictures) {
    UI& ui = LoadUI();
    WorldProgressBar& bar = *ui.MenuScreen->WorldProgressBar;
    bar.Interval = 0;
    EXPECT_THROW(bar.Init(1), std::invalid_argument);
    // A valid interval is restored so that the second exception can come only from the empty
    // picture list.
    bar.Interval = 5;
    bar.WorldIcons.clear();
    EXPECT_THROW(bar.Init(1), std::invalid_argument);
}

TEST_F(MenuScreensTest, ShowingOptionsWritesTheStoredSoundSettingBack) {
    UI& ui = LoadUI();
    auto& options = static_cast<OptionsScreen&>(*ui.OptionsScreen);
    // The stored setting and the volume start out in disagreement, so a volume of zero later
    // proves that showing the screen applied the setting.
    Engine::Preferences::Store().SetInt("SoundsOn", 0);
    Engine::AudioVolume::SetMaster(1.0f);
    options.Show(true);  // the first show of the screen already writes
    EXPECT_FALSE(options.TextToggle->IsOn());
    EXPECT_FALSE(options.TextToggle->Active->activeSelf());
    EXPECT_TRUE(options.TextToggle->NotActive->activeSelf());
    EXPECT_FLOAT_EQ(Engine::AudioVolume::Master(), 0.0f);  // written back: the volume follows the stored off
    EXPECT_EQ(Engine::Preferences::Store().GetInt("SoundsOn", -1), 0);

    // One tap flips the switch once, which stores and applies the new setting; the next flips it back.
    Frames(2);
    TapOn(options.TextToggle->gameObject());
    EXPECT_TRUE(options.TextToggle->IsOn());
    EXPECT_EQ(Engine::Preferences::Store().GetInt("SoundsOn", -1), 1);
    EXPECT_FLOAT_EQ(Engine::AudioVolume::Master(), 1.0f);
    TapOn(options.TextToggle->gameObject());
    EXPECT_FALSE(options.TextToggle->IsOn());
    EXPECT_EQ(Engine::Preferences::Store().GetInt("SoundsOn", -1), 0);
    EXPECT_FLOAT_EQ(Engine::AudioVolume::Master(), 0.0f);
}

TEST_F(MenuScreensTest, TextToggleRaisesOnEveryWriteBeforeStoring) {
    GameObject& object = Engine::SceneManager::Instance().Create("Toggle");
    auto& toggle = object.AddComponent<TextToggle>();
    std::vector<std::pair<bool, bool>> seen;  // (value, IsOn during the event)
    toggle.Changed.push_back([&](bool v) { seen.emplace_back(v, toggle.IsOn()); });
    toggle.SetIsOn(false);
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    // The first true arrives while IsOn still answers false, which shows that the event precedes
    // the store. The second true changes nothing and is still reported.
    EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}, {true, true}}));
}

TEST_F(MenuScreensTest, TheAuthorsLinksOpenFromTheShippedScreen) {
    UI& ui = LoadUI();
    ui.AuthorsScreen->Show(true);
    Frames(2);
    auto* links = ui.AuthorsScreen->gameObject().GetComponentInChildren<OpenHyperlinks>();
    ASSERT_NE(links, nullptr);
    Engine::UiLayout::Refresh();
    // Find a point on the first link, then tap it like a player.
    const Engine::ScreenRect r = links->gameObject().GetComponent<Engine::UiRect>()->screenRect();
    // A negative x means "not found yet" and also keeps the outer loop running. The scan goes from
    // the top row down, because y grows upwards.
    glm::vec2 onLink{-1.0f};
    for (float y = r.max.y; y > r.min.y && onLink.x < 0; y -= 4.0f)
        for (float x = r.min.x; x < r.max.x; x += 4.0f)
            if (!links->Label->LinkIdAt({x, y}).empty()) {
                // The first hit lies on the link's edge, so the tap point moves a little right and
                // down to land inside it.
                onLink = {x + 6.0f, y - 6.0f};
                break;
            }
    ASSERT_GE(onLink.x, 0.0f) << "no link on the authors' label";
    const std::string expected = links->Label->LinkIdAt(onLink);
    Tap(onLink);
    EXPECT_EQ(platform.opened, std::vector<std::string>{expected});
    // Searching backwards from position 0 can match only at the start, so this is a prefix test,
    // and an empty id fails it.
    EXPECT_EQ(expected.rfind("https://", 0), 0u);
}

class LinkTest : public ScreenTest {
protected:
    // A label filling the screen's lower half, with a link at its start.
    Engine::Text& Label(const std::string& text) {
        GameObject& root = Engine::SceneManager::Instance().Create("Canvas");
        root.AddComponent<Engine::Canvas>();
        GameObject& object = Engine::SceneManager::Instance().Create("Links", &root.transform());
        auto& rect = object.AddComponent<Engine::UiRect>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0.5f};
        rect.sizeDelta = {0, 0};
        auto& label = object.AddComponent<Engine::Text>();
        label.text = text;
        label.alignment = Engine::UiAlignment::UpperLeft;
        label.fontSize = 60;
        object.AddComponent<OpenHyperlinks>().Label = &label;
        Frames(1);
        return label;
    }
    // A point on the first character of the text.
    static glm::vec2 FirstCharacter(Engine::Text& label) {
        // The offsets from the top left corner suit the upper-left alignment and font size 60 set
        // in Label; change them together.
        const Engine::ScreenRect r = label.gameObject().GetComponent<Engine::UiRect>()->screenRect();
        return {r.min.x + 12.0f, r.max.y - 20.0f};
    }
};

TEST_F(LinkTest, TapOnAnHttpsLinkOpensItAndPlainTextOpensNothing) {
    Engine::Text& label = Label("<link=\"https://example.org/credits\">credits</link> and plain words");
    Tap(FirstCharacter(label));
    EXPECT_EQ(platform.opened, std::vector<std::string>{"https://example.org/credits"});
    platform.opened.clear();
    const Engine::ScreenRect r = label.gameObject().GetComponent<Engine::UiRect>()->screenRect();
    Tap({r.max.x - 20.0f, r.min.y + 20.0f});  // far from any character
    // This offset depends on the font size and on the width of the words before "plain".
    Tap({r.min.x + 520.0f, r.max.y - 20.0f});  // on "plain"
    EXPECT_TRUE(platform.opened.empty());
}

TEST_F(LinkTest, LinksThatAreNotWebAddressesAreRefused) {
    for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "HTTP://shouting.example"}) {
        Clean();
        Engine::Text& label = Label(std::string("<link=\"") + link + "\">link</link>");
        Tap(FirstCharacter(label));
        EXPECT_TRUE(platform.opened.empty()) << link;
    }
}

}  // namespace
}  // namespace Skyvane::Testing

namespace Skyvane::Testing {
namespace {

class WinScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base must run first, as it creates the configuration and gameData used below.
        ScreenTest::SetUp();
        // Records the requested names instead of loading scenes, so a test can check what would
        // have been loaded.
        Engine::SceneManager::Instance().SetSceneLoader([this](const std::string& name) { loaded.push_back(name); });
        configuration->Levels = {"LevelA", "LevelB"};
        gameData->GameProgress->SetCurrentLevel(1);  // the win has advanced it
        ui = &LoadUI();
        Engine::SceneLoader::Instantiate(Engine::TemplateRef{"ui/LoadingScreen.json"});
        Frames(90);  // the loading screen has started and faded in
        LoadingScreen::Hide();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        // The recording loader captures this fixture, so it must not remain in use after the
        // fixture is destroyed.
        Engine::SceneLoader::Install();
    }
    WinScreen& Win() { return static_cast<WinScreen&>(*ui->WinScreen); }
    UI* ui = nullptr;
    std::vector<std::string> loaded;
};

TEST_F(WinScreenTest, BackgroundFadesInAfterTheDelayThenTheNextLevelLoadsBehindTheLoadingScreen) {
    WinScreen& win = Win();
    win.Show(true);
    EXPECT_FLOAT_EQ(win.Background->color.a, 0.0f);
    // Stops two frames short of the delay. With a Delay of 1 and a FadeTime of 0.5 seconds this
    // runs 58 frames and the next step 34, which is 92 in total, two more than the 90 needed.
    Frames(static_cast<int>(win.Delay * 60) - 2);
    EXPECT_FLOAT_EQ(win.Background->color.a, 0.0f);
    Frames(static_cast<int>(win.FadeTime * 60) + 4);
    EXPECT_FLOAT_EQ(win.Background->color.a, 1.0f);
    Frames(120);  // the loading screen covers the screen, then the level loads
    // Level index 1 was set in SetUp, which selects the second entry of Levels.
    EXPECT_EQ(loaded, std::vector<std::string>{"LevelB"});
}

TEST_F(WinScreenTest, HidingBeforeTheFadeEndsLoadsNothing) {
    Win().Show(true);
    Frames(20);
    Win().Show(false);
    // Over three seconds of frames give a load that was still pending time to show up.
    Frames(200);
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
}  // namespace Skyvane::Testing
