/*
 * Follows an egg from laying to hatching with two separate clocks: frame steps advance game time,
 * which paces the label updates, while `now` stands still until a test moves it and decides how
 * long the egg still has. LayEgg stores the due moment, the timer system turns it into a countdown
 * or the hatch button, and a press leads through a one-off event to a skin grant that the skin
 * screen completes. The text format and the egg screen's own animation are checked apart from that
 * path.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ecs/Systems.hpp"
#include "engine/scene/Time.hpp"
#include "game/core/Components.hpp"
#include "game/core/DateTime.hpp"
#include "game/outcomes/EggTimerSystem.hpp"
#include "game/outcomes/GiveBirthSystem.hpp"
#include "game/ui/SkinButton.hpp"
#include "tests/game/ui/ScreenFixture.hpp"

namespace Skyvane::Testing {
namespace {

struct CountdownCase {
    int64_t remainingTicks;
    const char* shown;
};
std::ostream& operator<<(std::ostream& out, const CountdownCase& c) { return out << c.remainingTicks << " ticks"; }

class CountdownTest : public ::testing::TestWithParam<CountdownCase> {};

TEST_P(CountdownTest, HoursOfTheDayMinutesSecondsWithoutLeadingZeros) {
    EXPECT_EQ(EggTimerSystem::CountdownText(GetParam().remainingTicks), GetParam().shown);
}

constexpr int64_t Second = DateTime::TicksPerSecond;
// Hours wrap at a full day and fractions of a second are dropped. The first case is 18423.9 s and
// reads 5:7:3; 24 hours exactly reads 0:0:0, while one tick less still reads 23:59:59.
INSTANTIATE_TEST_SUITE_P(
    Remaining, CountdownTest,
    ::testing::Values(CountdownCase{(5 * 3600 + 7 * 60 + 3) * Second + 9 * Second / 10, "<sprite=1> 5:7:3"},
                      CountdownCase{24 * 3600 * Second, "<sprite=1> 0:0:0"},
                      CountdownCase{24 * 3600 * Second - 1, "<sprite=1> 23:59:59"},
                      CountdownCase{59 * Second, "<sprite=1> 0:0:59"}));

class EggTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The lambda reads `now` through `this` on each call, so assigning the field is enough to
        // move the clock in the middle of a test.
        Engine::Time::SetUtcSource([this] { return now; });
        ui = &LoadUI();
        Received({0, 1, 2});
        systems = std::make_unique<Engine::Ecs::Systems>(*world);
        systems->Add(std::make_unique<EggTimerSystem>()).Add(std::make_unique<GiveBirthSystem>());
        systems->Inject(gameData.get()).Inject(configuration.get()).Inject(ui);
        systems->Init();
        ui->Clear();
    }
    void TearDown() override {
        systems->Destroy();
        ScreenTest::TearDown();
    }
    // One game frame: the two egg systems, then the scene.
    void RaceFrames(int n, float dt = 0.125f) {  // exact in binary, so eight frames are one second
        for (int i = 0; i < n; ++i) {
            Frames(1, dt);
            systems->Run();
        }
    }
    // An egg laid now that hatches after `seconds`, as the win stores it.
    void LayEgg(double seconds) {
        // A negative value gives an egg that is already due. FinalTime is read back from the
        // stored form rather than copied from `due`, so it holds the moment as it survives
        // storage.
        const DateTime due = DateTime(now, DateTimeKind::Utc).AddSeconds(seconds);
        gameData->GameProgress->SetEggTime(due.ToBinary());
        gameData->FinalTime = DateTime::FromBinary(gameData->GameProgress->EggTime());
    }
    bool TimerShown() const { return ui->MenuScreen->EggTimer->gameObject().activeSelf(); }
    bool HatchShown() const { return ui->MenuScreen->GiveEggRoot->activeSelf(); }

    int64_t now = DateTime::FromParts(2025, 1, 1, 0, 0, 0).Ticks();
    UI* ui = nullptr;
    std::unique_ptr<Engine::Ecs::Systems> systems;
};

TEST_F(EggTest, LifecycleFromWaitingToReadyToHatched) {
    RaceFrames(12);
    EXPECT_FALSE(TimerShown());  // no egg: neither shows
    EXPECT_FALSE(HatchShown());

    // The 1.5 s run without an egg must not count towards the first update, or the timer would
    // show within the next eight frames.
    LayEgg(5 * 3600 + 7 * 60 + 3.9);
    RaceFrames(8);  // exactly one second of game time: not yet above it
    EXPECT_FALSE(TimerShown());
    EXPECT_FALSE(HatchShown());
    RaceFrames(1);
    EXPECT_TRUE(TimerShown());
    EXPECT_FALSE(HatchShown());
    EXPECT_EQ(ui->MenuScreen->EggTimer->text, "<sprite=1> 5:7:3");
    EXPECT_EQ(ui->EggScreen->Timer->text, "<sprite=1> 5:7:3");

    now = gameData->FinalTime.Ticks();  // not later than the hatch moment: still waiting
    // Eight frames must do here although the first update took nine: 1.125 s had passed then, and
    // a counter that dropped the extra 0.125 s would only reach 1 s, not exceed it.
    RaceFrames(8);
    EXPECT_TRUE(TimerShown());
    EXPECT_EQ(ui->MenuScreen->EggTimer->text, "<sprite=1> 0:0:0");
    now += 1;
    RaceFrames(8);
    EXPECT_FALSE(TimerShown());
    EXPECT_TRUE(HatchShown());

    // The hatch button: one press, one egg, a skin the player did not have.
    ui->MenuScreen->OnGiveEggButtonClick();
    ui->MenuScreen->OnGiveEggButtonClick();
    RaceFrames(1);
    EXPECT_FALSE(gameData->GameProgress->HasEgg());
    EXPECT_FALSE(HatchShown());
    EXPECT_EQ(world->CountOf<GiveBirthEvent>(), 0u);
    ASSERT_TRUE(ui->SkinScreen->gameObject().activeSelf());
    // The skin is picked from those not owned, so with 0 to 2 received only the range 3 to 5 can
    // be checked. The value is kept for the checks after the sweep.
    const auto granted = ui->SkinScreen->pendingGrant();
    ASSERT_TRUE(granted.has_value());
    EXPECT_GE(*granted, 3);
    EXPECT_LT(*granted, 6);
    RaceFrames(40);  // the sweep is over
    EXPECT_EQ(gameData->GameProgress->UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2, *granted}));
    EXPECT_EQ(gameData->GameProgress->CurrentBird(), *granted);
    EXPECT_FALSE(ui->SkinScreen->gameObject().activeSelf());
    EXPECT_TRUE(ui->MenuScreen->gameObject().activeSelf());
    RaceFrames(20);
    EXPECT_FALSE(TimerShown());  // no egg any more
    EXPECT_FALSE(HatchShown());
}

TEST_F(EggTest, HatchingWithEverySkinOwnedUsesTheEggAndGrantsNothing) {
    Received({0, 1, 2, 3, 4, 5});
    LayEgg(-10);
    ui->MenuScreen->OnGiveEggButtonClick();
    RaceFrames(1);
    EXPECT_FALSE(gameData->GameProgress->HasEgg());
    EXPECT_FALSE(ui->SkinScreen->pendingGrant().has_value());
    RaceFrames(40);
    EXPECT_EQ(gameData->GameProgress->UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Engine::Preferences::Store().GetString("Skins"), "0;1;2;3;4;5;");
    EXPECT_EQ(world->CountOf<GiveBirthEvent>(), 0u);
}

TEST_F(EggTest, EggScreenPlaysThenShowsCountdownAndNextLevel) {
    EggScreen& screen = *ui->EggScreen;
    screen.Show(true);
    EXPECT_FALSE(screen.Timer->gameObject().activeSelf());
    EXPECT_FALSE(screen.NextLevelTap->gameObject().activeSelf());
    EXPECT_TRUE(screen.Animation->IsPlaying());
    // The cast rounds down, so two frames are added to pass the end: 1.25 s gives 12 + 2 frames,
    // or 1.4 s.
    Frames(static_cast<int>(screen.Animation->Duration * 10) + 2, 0.1f);
    EXPECT_TRUE(screen.Timer->gameObject().activeSelf());
    EXPECT_TRUE(screen.NextLevelTap->gameObject().activeSelf());

    // Shown again in a later level: it starts over and still reports its end.
    screen.Show(false);
    screen.Show(true);
    EXPECT_FALSE(screen.Timer->gameObject().activeSelf());
    Frames(static_cast<int>(screen.Animation->Duration * 10) + 2, 0.1f);
    EXPECT_TRUE(screen.Timer->gameObject().activeSelf());
}

}  // namespace
}  // namespace Skyvane::Testing
