// Every shipped screen laid out at the shapes players hold: tall phones (9:21, 9:19.5) with a notch and a home
// bar, the reference 9:16, a 3:4 tablet and a landscape desktop window. Each screen is brought up the way the
// game brings it up, and nothing it draws or lets the player tap may leave the screen or its safe area, run off
// its panel or overlap a sibling it must not (UiAudit).
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/scene/AppLifecycle.hpp"
#include "engine/ui/UiAudit.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/BackAndPause.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/PauseScreen.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

constexpr float Step = 1.0f / 60.0f;

struct Shape {
    const char* name;
    int width, height;
    Engine::Display::Insets safe;  // pixels: left, bottom, right, top
};

// Pixel sizes of real devices of each shape; the tall phones have a camera cut-out and a gesture bar.
const Shape Shapes[] = {
    {"tall_9x21", 1080, 2520, {0, 63, 0, 118}},
    {"phone_9x19_5", 1080, 2340, {0, 48, 0, 100}},
    {"reference_9x16", 1080, 1920, {}},
    {"tablet_3x4", 1536, 2048, {0, 40, 0, 48}},
    {"desktop_window_16x9", 1280, 720, {}},
};

bool Showing(const Engine::Component* c) { return c && c->gameObject().activeInHierarchy(); }
UI& Ui() { return *Engine::Services::Get<UI>(); }
GameState State() { return Engine::Services::Get<GameData>()->State; }
bool LoadingUp() {
    auto loading = Engine::Services::Get<LoadingScreen>();
    return Engine::IsAlive(loading) && Showing(loading.get());
}

class ScreenLayoutTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        const Shape& shape = GetParam();
        Engine::Display::SetSize(shape.width, shape.height);
        Engine::Display::SetSafeInsets(shape.safe);
    }

    bool RunUntil(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames && !done(); ++i) run.Frame(Step);
        return done();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) run.Frame(Step);
    }
    // The audit of what is up now, filed under the screen's name.
    void Audit(const std::string& screen) {
        for (const std::string& problem : Engine::UiAudit::Check()) report << "\n  " << screen << ": " << problem;
        ++audited;
    }
    void ExpectSound() { EXPECT_TRUE(report.str().empty()) << GetParam().name << " (" << audited << " screens):" << report.str(); }

    GameRun run;
    std::ostringstream report;
    int audited = 0;
};

TEST_P(ScreenLayoutTest, EveryScreenFitsTheShapeAndItsSafeArea) {
    // A player some levels in: the menu shows the world bar and the skin button.
    Engine::Preferences::Store().SetInt("Level", 6);
    run.platform.SetInputHook(nullptr);
    run.Start("Boot");
    ASSERT_TRUE(RunUntil([] {
        auto loading = Engine::Services::Get<LoadingScreen>();
        return Engine::Services::Get<GameData>() && LoadingUp() && loading->CanHide;
    }));
    Audit("loading");
    // The player's tap sends it away.
    const glm::vec2 middle{GetParam().width / 2.0f, GetParam().height / 2.0f};
    run.platform.QueueTouch(0, Engine::TouchPhase::Began, middle);
    Frames(1);
    run.platform.QueueTouch(0, Engine::TouchPhase::Ended, middle);
    ASSERT_TRUE(RunUntil([] { return !LoadingUp(); }, 200));
    UI& ui = Ui();
    ASSERT_TRUE(Showing(ui.MenuScreen.get())) << static_cast<int>(State());
    ASSERT_TRUE(Showing(ui.MenuScreen->SkinButton.get()));
    Audit("menu");
    // The egg's countdown, then its hatch button, between the corner buttons.
    ui.MenuScreen->EggTimer->gameObject().SetActive(true);
    ui.MenuScreen->EggTimer->SetText("12:34:56");
    Audit("menu with the egg countdown");
    ui.MenuScreen->EggTimer->gameObject().SetActive(false);
    ui.MenuScreen->GiveEggRoot->SetActive(true);
    Audit("menu with the hatch button");
    ui.MenuScreen->GiveEggRoot->SetActive(false);

    ui.MenuScreen->OnOptionButtonClick();
    Frames(1);
    Audit("options");
    dynamic_cast<OptionsScreen&>(*ui.OptionsScreen).OnAuthorsClick();
    Frames(1);
    Audit("authors");
    dynamic_cast<AuthorsScreen&>(*ui.AuthorsScreen).OnBackButton();
    dynamic_cast<OptionsScreen&>(*ui.OptionsScreen).OnBackButton();
    ui.MenuScreen->OnSkinButtonClick();
    Frames(2);
    Audit("skins");
    ui.SkinScreen->OnBackClick();

    ui.DebugScreen->SetUp(*Engine::Services::Get<Configuration>());
    ui.DebugScreen->Show(true);
    Frames(2);
    Audit("debug");
    ui.DebugScreen->Show(false);

    ui.LoseScreen->Show(true);
    Frames(1);
    Audit("lose");
    ui.LoseScreen->Show(false);
    ui.WinScreen->Show(true);
    Frames(60);
    Audit("win");
    ui.WinScreen->Show(false);

    ui.EggScreen->Show(true);
    ASSERT_TRUE(RunUntil([&] { return Showing(ui.EggScreen->NextLevelTap.get()); }, 1200));
    Audit("egg");
    ExpectSound();
}

TEST_P(ScreenLayoutTest, TheRaceHeadUpDisplayAndItsPausedStateFit) {
    run.Start("Boot");
    ASSERT_TRUE(RunUntil([] { return Engine::Services::Get<GameData>() && State() == GameState::Fly; }));
    Frames(30);
    ASSERT_TRUE(Showing(Ui().GameScreen.get()));
    Audit("race");
    run.platform.SetForeground(false);
    Frames(1);
    ASSERT_TRUE(Showing(Ui().gameObject().GetComponent<BackAndPause>()->PauseScreen.get()));
    Audit("paused race");
    ExpectSound();
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, ::testing::ValuesIn(Shapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skyvane::Testing
