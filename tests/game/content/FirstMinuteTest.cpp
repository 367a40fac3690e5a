// The first minute of play as a new player meets it: the shipped boot scene on the headless platform, touched
// only through input scripts and the platform's finger tracker (the runner's --input path), at phone shapes.
#include <gtest/gtest.h>

#include "engine/platform/headless/InputScript.hpp"
#include "engine/sdk/LocalSocialService.hpp"
#include "engine/sdk/Social.hpp"
#include "engine/ui/UiLayout.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/GameData.hpp"
#include "game/core/Helper.hpp"
#include "game/core/UIScreens.hpp"
#include "game/ui/LoadingScreen.hpp"
#include "game/ui/TextToggle.hpp"
#include "tests/game/content/GameRun.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

struct Shape {
    int width, height;
    const char* name;
};
// GoogleTest finds this overload by the argument's type and prints a failing parameter as
// 1080x1920 instead of as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.width << "x" << shape.height; }

class FirstMinuteTest : public ::testing::TestWithParam<Shape> {
protected:
    // The engine is reset first, and the social service, platform, trace sink and clock are then
    // set on the fresh engine, before a test boots a scene.
    void SetUp() override {
        FreshEngine();
        Engine::Social::SetService(std::make_unique<Engine::LocalSocialService>());
        platform = std::make_unique<Engine::HeadlessPlatform>(GetParam().width, GetParam().height);
        Engine::Runtime::Instance().SetPlatform(platform.get());
        Engine::Log::SetTraceSink([this](const nlohmann::ordered_json& line) { trace.push_back(line); });
        // Real time follows game time, so anything timed by it takes the same number of frames on
        // a slow machine as on a fast one.
        Engine::Time::SetRealtimeSource([] { return static_cast<float>(Engine::Time::time()); });
    }
    void TearDown() override { ResetEngine(); }  // the platform and the trace sink are this fixture's

    void Boot() { Engine::SceneLoader::LoadSceneFile("scenes/Boot.json"); }
    void Frame() { Engine::Runtime::Instance().Frame(1.0f / 60.0f); }
    // Checks the condition before each frame, so one that already holds runs no frame, and once
    // more at the end, so one that comes true in the last allowed frame still counts.
    bool RunUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
        return done();
    }
    // A tap as the runner's input script makes one: down in the next frame, up in the one after.
    void Tap(glm::vec2 at) {
        Engine::InputScript script;
        // Script entries carry absolute frame numbers: at frame 100 the finger goes down in 101
        // and up in 102, and the two Frame calls below play both.
        const long long next = Engine::Time::frameCount() + 1;
        script.Add({next, Engine::TouchPhase::Began, at});
        script.Add({next + 1, Engine::TouchPhase::Ended, at});
        platform->SetScript(script);
        Frame();
        Frame();
    }
    // The layout is refreshed first so that the rectangle matches the widget's present place. The
    // object must have a UiRect.
    static glm::vec2 CentreOf(const Engine::GameObject& object) {
        Engine::UiLayout::Refresh();
        return object.GetComponent<Engine::UiRect>()->screenRect().center();
    }
    // Looked up afresh on each call, because a level reload replaces the GameData. It is null
    // while none is registered, which is why the waits test it first.
    std::shared_ptr<GameData> Data() const { return Engine::Services::Get<GameData>(); }
    UI& Ui() const { return *Engine::Services::Get<UI>(); }
    static std::shared_ptr<LoadingScreen> Cover() { return Engine::Services::Get<LoadingScreen>(); }
    // Waits for the level to let the cover go, and taps it away.
    void LiftCover() {
        ASSERT_TRUE(RunUntil([&] { return Cover() && Cover()->CanHide && Data(); }, 600));
        Tap({GetParam().width * 0.5f, GetParam().height * 0.5f});
        // The cover fades after the tap and becomes inactive only later, so this allows it up to
        // 120 frames, two seconds of game time.
        ASSERT_TRUE(RunUntil([&] { return !Cover()->gameObject().activeSelf(); }, 120));
    }
    // A point of the sky with no button under it, where a tap starts the flight.
    static glm::vec2 OpenSky() {
        Engine::UiLayout::Refresh();
        // Tries the middle of the screen first and then heights around it: on a 1920 high screen
        // 960, 864, 1056, 1152 and 768. The first point where the raycast hits nothing is used.
        for (float y : {0.5f, 0.45f, 0.55f, 0.6f, 0.4f}) {
            const glm::vec2 p(Engine::Display::width() * 0.5f, Engine::Display::height() * y);
            if (!Engine::EventSystem::Raycast(p)) return p;
        }
        ADD_FAILURE() << "no open sky to tap";
        return {};
    }
    std::vector<nlohmann::ordered_json> Lines(const std::string& type) const {
        std::vector<nlohmann::ordered_json> found;
        for (const auto& line : trace)
            if (line.value("type", "") == type) found.push_back(line);
        return found;
    }
    // Gives the frame of the first change to this state, or -1 if the trace has none.
    long long FrameOfState(const std::string& state) const {
        for (const auto& line : trace)
            if (line.value("type", "") == "state" && line.value("state", "") == state) return line.value("frame", -1LL);
        return -1;
    }

    std::unique_ptr<Engine::HeadlessPlatform> platform;
    std::vector<nlohmann::ordered_json> trace;
};

TEST_P(FirstMinuteTest, OneTapOnTheSoundSwitchTurnsTheSoundOffAndTheNextOneOn) {
    Boot();
    LiftCover();
    Tap(CentreOf(Ui().MenuScreen->OptionButton->gameObject()));
    auto& options = static_cast<OptionsScreen&>(*Ui().OptionsScreen);
    ASSERT_TRUE(options.gameObject().activeSelf());
    ASSERT_TRUE(options.TextToggle->IsOn());
    Tap(CentreOf(options.TextToggle->gameObject()));
    EXPECT_FALSE(options.TextToggle->IsOn());
    // The default of -1 tells a switch that stored nothing from one that stored 0 for off.
    EXPECT_EQ(Engine::Preferences::Store().GetInt("SoundsOn", -1), 0);
    Tap(CentreOf(options.TextToggle->gameObject()));
    EXPECT_EQ(Engine::Preferences::Store().GetInt("SoundsOn", -1), 1);

    // A quick tap on Back, down and up within one frame, goes back to the menu and starts no flight.
    Engine::InputScript quick;
    // Taken once, so that both touches land on the same point even though Back closes the screen.
    const glm::vec2 back = CentreOf(options.BackButton->gameObject());
    quick.Add({Engine::Time::frameCount() + 1, Engine::TouchPhase::Began, back});
    quick.Add({Engine::Time::frameCount() + 1, Engine::TouchPhase::Ended, back});
    platform->SetScript(quick);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Ui().MenuScreen->gameObject().activeSelf());
    EXPECT_EQ(Data()->State, GameState::BeforeFly);
}

TEST_P(FirstMinuteTest, TheCoverIsOpaqueFromTheFirstFrameUntilItIsTapped) {
    Boot();
    Frame();
    ASSERT_TRUE(Cover());
    int frames = 0;
    long long seeThrough = -1;  // the first frame the menu behind could be seen
    // Runs until the cover may be lifted and the level's data exists. The count reaches 600 only
    // if that took too long, which the assertion after the loop catches.
    for (; !(Cover()->CanHide && Data()) && frames < 600; ++frames) {
        // Either an inactive cover or one below full alpha counts as see-through. The check on
        // seeThrough keeps the first such frame for the failure message.
        if (seeThrough < 0 && (!Cover()->gameObject().activeSelf() || Cover()->CanvasGroup->alpha < 1.0f))
            seeThrough = Engine::Time::frameCount();
        Frame();
    }
    ASSERT_LT(frames, 600);
    EXPECT_EQ(seeThrough, -1) << "the cover let the screens behind it show in frame " << seeThrough;
    Tap({GetParam().width * 0.5f, GetParam().height * 0.5f});
    Frame();
    Frame();
    EXPECT_LT(Cover()->CanvasGroup->alpha, 1.0f) << "the tap lifts the cover";
    EXPECT_NE(Data()->State, GameState::Fly) << "and starts no flight: that takes the next tap";
}

TEST_P(FirstMinuteTest, TheFirstLevelShowsItsHintWhileUntouchedAfterTakeOff) {
    Boot();
    LiftCover();
    EXPECT_TRUE(Lines("hint").empty());
    Tap(OpenSky());
    ASSERT_TRUE(RunUntil([&] { return Data()->State == GameState::Fly; }, 10));
    const long long fly = FrameOfState("Fly");
    // The result is ignored on purpose: the untouched flight may end early or last all 400 frames,
    // and the trace is read either way.
    RunUntil([&] { return Data()->State != GameState::Fly; }, 400);
    const auto hints = Lines("hint");
    // The first line must show the hint and the second must hide it again; more lines may follow.
    ASSERT_GE(hints.size(), 2u);
    EXPECT_TRUE(hints[0]["shown"].get<bool>());
    // If flight begins in frame 200, the hint has to appear by frame 202, as the tap that starts
    // it lifts its finger one frame after touching down.
    EXPECT_LE(hints[0]["frame"].get<long long>(), fly + 2) << "shown as soon as the finger is up";
    EXPECT_FALSE(hints[1]["shown"].get<bool>());
}

TEST_P(FirstMinuteTest, LaterLevelsNeverShowTheHint) {
    // Stored before Boot, so that the boot scene already finds it when it picks the level.
    Engine::Preferences::Store().SetInt("Level", 1);
    Boot();
    LiftCover();
    Tap(OpenSky());
    ASSERT_TRUE(RunUntil([&] { return Data()->State == GameState::Fly; }, 10));
    RunUntil([&] { return Data()->State != GameState::Fly; }, 400);
    // Lines that report the hint as hidden are allowed; only a shown one fails.
    for (const auto& line : Lines("hint")) EXPECT_FALSE(line["shown"].get<bool>()) << line.dump();
}

TEST_P(FirstMinuteTest, TheBootSceneStartsTheSocialSdkOncePerAppStart) {
    auto* social = dynamic_cast<Engine::LocalSocialService*>(&Engine::Social::Service());
    ASSERT_NE(social, nullptr);
    Boot();
    LiftCover();
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_EQ(social->Activations(), 1);
    // Holding this pointer keeps the old GameData alive, so the new one cannot get the same
    // address and the comparison below is reliable.
    const auto first = Data();
    Helper::LoadCurrent();  // a level reload keeps the start-up's component and starts nothing again
    // Without the comparison with the old data, the wait could end at once on the level that is
    // about to be replaced.
    ASSERT_TRUE(RunUntil([&] { return Data() && Data() != first && Cover()->CanHide; }, 600));
    EXPECT_EQ(social->Activations(), 1);
}

// The last two shapes have the same 9:20 proportions and differ only in pixel count, so a failure
// in just one of them points to a size given in pixels.
INSTANTIATE_TEST_SUITE_P(PhoneShapes, FirstMinuteTest,
                         ::testing::Values(Shape{1080, 1920, "Reference"}, Shape{1080, 2400, "Tall"}, Shape{1440, 3200, "TallHighDensity"}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Skyvane::Testing
