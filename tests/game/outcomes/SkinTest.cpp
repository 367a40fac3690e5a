/*
 * Exercises how skins are picked, shown, chosen and granted. The first two cases call the pick
 * helpers directly with a fixed random seed. The others load the UI, set the owned skins through
 * Received, and drive the skin screen with Show, Frames, taps and GiveSkin. Outcomes are read from
 * the button objects, the SpawnBirdEvent entities, the game progress and the stored preferences. A
 * grant stays pending while the buttons punch in turn, and is applied either when that sweep ends
 * or when the player leaves early.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/core/Components.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/ui/SkinButton.hpp"
#include "tests/game/ui/ScreenFixture.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Testing {
namespace {

TEST(SkinPickTest, GetFreeChoosesAmongTheFreeSkinsOnly) {
    RaceRandom::Seed(7);
    const std::vector<std::string> four{"a", "b", "c", "d"};
    // The pick is random, so it is repeated; with one index missing from the owned list, the
    // answer must be the same in each round. Starting from 99 shows that the call writes its
    // result.
    for (int i = 0; i < 20; ++i) {
        int32_t skin = 99;
        EXPECT_TRUE(Helper::GetFree(four, {0, 1, 3}, skin));
        EXPECT_EQ(skin, 2);
        // The first skin is a skin like the others: a player who lacks only it gets it.
        EXPECT_TRUE(Helper::GetFree(four, {3, 1, 2}, skin));
        EXPECT_EQ(skin, 0);
    }
    int32_t skin = 99;
    // With nothing left to pick, the call returns false and still overwrites the output with -1,
    // so callers never keep a stale index. An empty sequence ends the same way.
    EXPECT_FALSE(Helper::GetFree(four, {3, 2, 1, 0}, skin));
    EXPECT_EQ(skin, -1);
    EXPECT_FALSE(Helper::GetFree(std::vector<int>{}, {}, skin));
    EXPECT_EQ(skin, -1);

    // Every free skin comes up, not only the first.
    std::set<int32_t> seen;
    // Eight skins less the four owned leave 3, 4, 6 and 7. With even odds, a given skin is missed
    // by 200 draws with a chance of 0.75 to the power 200, which is practically zero.
    for (int i = 0; i < 200; ++i) {
        Helper::GetFree(8, {0, 1, 2, 5}, skin);
        seen.insert(skin);
    }
    EXPECT_EQ(seen, (std::set<int32_t>{3, 4, 6, 7}));
}

TEST(SkinPickTest, RandomPicksEveryElementAndRefusesAnEmptySequence) {
    RaceRandom::Seed(3);
    std::map<int, int> counts;
    const std::vector<int> values{4, 8, 15};
    // Even odds over three values give about 1000 hits each with a standard deviation near 26, so
    // a margin of 150 still catches a skewed pick without failing on ordinary spread.
    for (int i = 0; i < 3000; ++i) ++counts[Helper::Random(values)];
    ASSERT_EQ(counts.size(), 3u);
    for (auto [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
    EXPECT_THROW(Helper::Random(std::vector<int>{}), std::out_of_range);
}

class SkinTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui = &LoadUI();
        skins = ui->SkinScreen.get();
    }
    SkinButton& Button(int i) { return *skins->buttons().at(static_cast<size_t>(i)); }
    // Both objects must agree. A button showing both looks, or neither, does not count as owned,
    // which is why the first button case also checks Locked by itself.
    bool Owned(int i) { return Button(i).Unlocked->activeSelf() && !Button(i).Locked->activeSelf(); }
    std::vector<Engine::Ecs::Entity> SpawnRequests() {
        std::vector<Engine::Ecs::Entity> found;
        for (auto e : world->GetFilter<Engine::Ecs::Include<SpawnBirdEvent>>().Walk()) found.push_back(e);
        return found;
    }
    UI* ui = nullptr;
    SkinScreen* skins = nullptr;
};

TEST_F(SkinTest, ButtonsShowOwnedAndLockedSkinsAndAreMadeOnce) {
    Received({0, 1, 2, 4});
    skins->Show(true);
    ASSERT_EQ(skins->buttons().size(), 6u);
    const std::vector<bool> owned{true, true, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Button(i).Index, i);
        EXPECT_EQ(Owned(i), owned[static_cast<size_t>(i)]) << "skin " << i;
        EXPECT_EQ(Button(i).Locked->activeSelf(), !owned[static_cast<size_t>(i)]) << "skin " << i;
    }
    skins->Show(false);
    // The owned list changes while the screen is hidden. The second Show has to refresh the lock
    // on skin 3 but reuse the six buttons, hence the count of children under Root.
    Received({0, 1, 2, 3, 4});
    skins->Show(true);
    EXPECT_EQ(skins->buttons().size(), 6u);
    EXPECT_EQ(skins->Root->childCount(), 6);
    EXPECT_TRUE(Owned(3));
}

TEST_F(SkinTest, SetLeavesTheLookAloneForNone) {
    skins->Show(true);
    SkinButton& button = Button(0);
    button.Set(ButtonState::RewardedBlock);
    EXPECT_TRUE(button.Locked->activeSelf());
    // None comes after RewardedBlock on purpose: the locked look has to survive it, with neither
    // object toggled.
    button.Set(ButtonState::None);
    EXPECT_TRUE(button.Locked->activeSelf());
    EXPECT_FALSE(button.Unlocked->activeSelf());
    button.Set(ButtonState::Unlocked);
    EXPECT_FALSE(button.Locked->activeSelf());
}

TEST_F(SkinTest, TappingAnOwnedSkinFliesItAndMarksItAsTheOneFlown) {
    Received({0, 1, 2});
    skins->Show(true);
    Frames(2);
    EXPECT_TRUE(Button(0).IsSelected()) << "the skin flown now is marked";
    EXPECT_FALSE(Button(1).IsSelected());
    TapOn(Button(1).gameObject());
    const auto requests = SpawnRequests();
    ASSERT_EQ(requests.size(), 1u);
    const SpawnBirdEvent& request = world->Get<SpawnBirdEvent>(requests[0]);
    EXPECT_TRUE(request.isPlayer);
    EXPECT_EQ(request.skinIndex, 1);
    EXPECT_EQ(GameProgress().CurrentBird(), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Button(i).IsSelected(), i == 1) << "one mark only, on skin " << i;
}

TEST_F(SkinTest, ALockedSkinCannotBeChosenAndTheScreenSaysHowSkinsAreWon) {
    Received({0, 1, 2});
    skins->Show(true);
    Frames(2);
    ASSERT_NE(skins->LockedHint.get(), nullptr);
    EXPECT_FALSE(skins->LockedHint->activeSelf());
    // Skin 4 is not in the owned list, so the tap requests no bird and leaves skin 0 chosen and
    // marked. The only answer is the punch and the hint.
    TapOn(Button(4).gameObject());
    EXPECT_TRUE(SpawnRequests().empty());
    EXPECT_EQ(GameProgress().CurrentBird(), 0);
    EXPECT_TRUE(Button(0).IsSelected());
    EXPECT_TRUE(Button(4).IsPunching());
    EXPECT_TRUE(skins->LockedHint->activeSelf());
    auto* text = skins->LockedHint->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text.find("egg"), std::string::npos);
    // Won by a hatched egg, the same skin can be chosen.
    Received({0, 1, 2, 4});
    // The screen has stayed open since the refusal, with no new Show, so the tap itself must go by
    // the current owned list. Choosing a skin also takes the hint away.
    TapOn(Button(4).gameObject());
    EXPECT_EQ(GameProgress().CurrentBird(), 4);
    EXPECT_FALSE(skins->LockedHint->activeSelf());
}

TEST_F(SkinTest, PunchOffsetSwingsAndEndsAtRest) {
    EXPECT_FLOAT_EQ(SkinButton::PunchOffset(0.3f, 0.0f), 0.0f);
    EXPECT_NEAR(SkinButton::PunchOffset(0.3f, 1.0f), 0.0f, 1e-6f);
    EXPECT_GT(SkinButton::PunchOffset(0.3f, 0.05f), 0.0f);  // the first swing goes towards the strength
    EXPECT_LT(SkinButton::PunchOffset(0.3f, 0.15f), 0.0f);
    // At 0.15 the offset is negative, and a fourth argument of 0.5 halves that backward swing.
    EXPECT_FLOAT_EQ(SkinButton::PunchOffset(0.3f, 0.15f, 10, 0.5f), 0.5f * SkinButton::PunchOffset(0.3f, 0.15f));
}

class GrantSweepTest : public SkinTest, public ::testing::WithParamInterface<int> {};

TEST_P(GrantSweepTest, PunchesSweepUpToTheGrantedSkinOneAfterAnother) {
    const int skin = GetParam();
    Received({0, 1, 2});
    skins->Show(true);
    Frames(1);
    const float punch = Button(0).PunchTime;
    // A step of 1/64 is exact in binary, so adding it up frame after frame brings no rounding
    // drift into the measured times.
    const float dt = 1.0f / 64.0f;
    skins->GiveSkin(skin);
    std::vector<double> started(6, -1.0);  // when each button first left its rest scale
    double t = 0.0;
    bool granted = false;
    double grantedAt = -1.0;
    // The loop ends once the screen closes itself, or after 200 frames, a little over three
    // seconds, if it never does.
    for (int frame = 0; frame < 200 && skins->gameObject().activeSelf(); ++frame) {
        Frames(1, dt);
        t += dt;
        for (int i = 0; i < 6; ++i)
            if (started[static_cast<size_t>(i)] < 0 && Button(i).transform().localScale() != glm::vec3(1.0f))
                started[static_cast<size_t>(i)] = t;
        // The pending grant empties at the moment the grant is applied; the first frame that sees
        // this gives the time to compare with the sweep.
        if (!granted && !skins->pendingGrant()) {
            granted = true;
            grantedAt = t;
        }
    }
    for (int i = 0; i <= skin; ++i) ASSERT_GE(started[static_cast<size_t>(i)], 0.0) << "button " << i << " never punched";
    // Starts are only seen at frame ends, so the gap between two neighbours may look shorter than
    // a punch; two frames of slack cover that.
    for (int i = 1; i <= skin; ++i)
        EXPECT_GE(started[static_cast<size_t>(i)] - started[static_cast<size_t>(i - 1)], punch - 2 * dt) << i;
    for (int i = skin + 1; i < 6; ++i) EXPECT_LT(started[static_cast<size_t>(i)], 0.0) << "button " << i << " moved";
    // One full punch per button up to and including the granted one: skin 3 needs four punches,
    // skin 0 just one.
    EXPECT_GE(grantedAt, (skin + 1) * punch);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Button(i).transform().localScale(), glm::vec3(1.0f)) << i;

    // The grant: owned, chosen, remembered; the skin screen closes onto the menu.
    const auto& received = gameData->GameProgress->UnlockedSkins.ReceivedSkins();
    // Exactly one entry, also for skin 0, which was in the list before the grant.
    EXPECT_EQ(std::count(received.begin(), received.end(), skin), 1);
    EXPECT_EQ(gameData->GameProgress->CurrentBird(), skin);
    EXPECT_TRUE(Owned(skin));
    EXPECT_FALSE(skins->gameObject().activeSelf());
    EXPECT_TRUE(ui->MenuScreen->gameObject().activeSelf());
    ASSERT_EQ(SpawnRequests().size(), 1u);
    EXPECT_EQ(world->Get<SpawnBirdEvent>(SpawnRequests()[0]).skinIndex, skin);
}

// Skin 0 is already owned and gives the shortest sweep; skin 3 is locked and passes over three
// owned buttons first.
INSTANTIATE_TEST_SUITE_P(Skins, GrantSweepTest, ::testing::Values(0, 3));

TEST_F(SkinTest, GrantingAnOwnedSkinWritesNothingButStillChoosesIt) {
    Received({0, 1, 2});
    Engine::Preferences::Store().SetString("Skins", "written by hand");  // any write would replace this
    skins->Show(true);
    skins->GiveSkin(1);
    // Three seconds of frames, enough for the sweep over two buttons to end and the menu to open.
    Frames(60, 0.05f);
    EXPECT_EQ(Engine::Preferences::Store().GetString("Skins"), "written by hand");
    EXPECT_EQ(gameData->GameProgress->CurrentBird(), 1);
    EXPECT_TRUE(ui->MenuScreen->gameObject().activeSelf());
}

TEST_F(SkinTest, LeavingDuringTheSweepKeepsTheGrant) {
    Received({0, 1, 2});
    skins->Show(true);
    Frames(1);
    skins->GiveSkin(5);
    Frames(10, 0.05f);  // mid-sweep
    // Without a grant still pending here, the tap on the back button would prove nothing about
    // leaving early.
    ASSERT_TRUE(skins->pendingGrant().has_value());
    TapOn(skins->BackButton->gameObject());
    EXPECT_FALSE(skins->gameObject().activeSelf());
    EXPECT_FALSE(skins->pendingGrant().has_value());
    // The stored form is each index followed by a semicolon, with the new skin appended at the
    // end.
    EXPECT_EQ(Engine::Preferences::Store().GetString("Skins"), "0;1;2;5;");
    EXPECT_EQ(gameData->GameProgress->CurrentBird(), 5);

    // Opening the screen again shows it owned; nothing is granted twice.
    Frames(60, 0.05f);
    skins->Show(true);
    EXPECT_TRUE(Owned(5));
    EXPECT_EQ(Engine::Preferences::Store().GetString("Skins"), "0;1;2;5;");
}

TEST_F(SkinTest, AGrantOfNoSkinIsRefused) {
    ExpectLoggedError expected("skin grant refused: there is no skin");
    Received({0, 1, 2});
    skins->Show(true);
    // Six buttons make 0 to 5 the valid range: -1 lies below it, 6 is the first index past it and
    // 100 is far outside.
    for (int32_t bad : {-1, 6, 100}) skins->GiveSkin(bad);
    Frames(60, 0.05f);
    EXPECT_FALSE(skins->pendingGrant().has_value());
    EXPECT_EQ(gameData->GameProgress->UnlockedSkins.ReceivedSkins(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_TRUE(SpawnRequests().empty());
}

}  // namespace
}  // namespace Skyvane::Testing
