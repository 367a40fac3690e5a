/*
 * Checks the widgets shown during flight, with a straight test path on which a distance along z is
 * easy to turn into a fraction. That fraction, distance divided by Path.Length, places the bird
 * and the collectibles alike: ItemHelper puts markers on the progress bar by it and hands the same
 * items, sorted, to the navigator. The system tests put values into the world and gameData, run
 * the systems once and read the widgets. A system must be scheduled before it can run, since that
 * step injects the data and the UI it works on.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <glm/vec3.hpp>

#include "engine/ecs/Systems.hpp"
#include "game/core/Components.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/ui/Altimeter.hpp"
#include "game/ui/CollectibleView.hpp"
#include "game/ui/ItemNavigator.hpp"
#include "game/ui/LevelProgress.hpp"
#include "game/ui/SyncUIAmountSystem.hpp"
#include "game/ui/UpdateItemNavigatorSystem.hpp"
#include "game/ui/UpdateProgressBarSystem.hpp"
#include "tests/game/ui/ScreenFixture.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

// Loads the whole UI for each test. A player and collectibles are added only where a test needs
// them, so the cases without them can be tried as well.
class HeadUpDisplayTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ui = &LoadUI();
        screen = ui->GameScreen.get();
    }
    // The player's bird on a straight path of 11 samples along z, one unit apart, its object at (0, y, 0).
    Entity AddPlayer(float length = 10.0f) {
        const Entity e = world->NewEntity();
        // These calls are made for their effect: Get attaches the component to the new entity.
        world->Get<Bird>(e);
        world->Get<PlayerBird>(e);
        Path& path = world->Get<Path>(e);
        for (int i = 0; i <= 10; ++i) path.Points.push_back({0.0f, 0.0f, static_cast<float>(i)});
        // The length is set apart from the points, so a test can choose one that does not match
        // the polyline, such as 20 or 0.
        path.Length = length;
        world->Get<CurrentRelativePosition>(e);
        birdObject = &Engine::SceneManager::Instance().Create("Bird");
        // The bird's height is read through this transform, so a test moves birdObject to change
        // it.
        world->Get<TransformRef>(e).value = &birdObject->transform();
        return e;
    }
    // Matches nothing until AddPlayer has run, which is how the case without a player is made.
    Engine::Ecs::Filter& Players() { return world->GetFilter<Include<Bird, PlayerBird>>(); }
    // The views are never passed to ShowCollectibles, which has to find them by itself.
    CollectibleView& AddCollectible(glm::vec3 at, const std::string& name = "Coin") {
        Engine::GameObject& object = Engine::SceneManager::Instance().Create(name);
        object.transform().SetPosition(at);
        auto& view = object.AddComponent<CollectibleView>();
        view.Icon = "star";
        return view;
    }
    // Sets up a runner with the one system S. Injection comes before Init so that the system has
    // its data when it is initialised.
    template <class S>
    S& Schedule() {
        systems = std::make_unique<Engine::Ecs::Systems>(*world);
        auto system = std::make_unique<S>();
        // Taken before the pointer is moved. It stays valid because the move hands over ownership
        // and leaves the object where it is.
        S& added = *system;
        systems->Add(std::move(system)).Inject(gameData.get()).Inject(ui);
        systems->Init();
        return added;
    }
    // A marker's place on the bar is its left anchor, a fraction from 0 at the start to 1 at the
    // end.
    static float AnchorX(const Engine::Image& marker) {
        return marker.gameObject().GetComponent<Engine::UiRect>()->anchorMin.x;
    }

    UI* ui = nullptr;
    GameScreen* screen = nullptr;
    Engine::GameObject* birdObject = nullptr;
    std::unique_ptr<Engine::Ecs::Systems> systems;
};

TEST_F(HeadUpDisplayTest, LevelNumberIsShownFromOne) {
    // The index counts from 0 and the label from 1, so 9 is shown as 10.
    for (auto [index, shown] : {std::pair{0, "Level 1"}, std::pair{9, "Level 10"}}) {
        screen->SetLevelNumber(index);
        EXPECT_EQ(screen->Level->text, shown);
    }
}

TEST_F(HeadUpDisplayTest, MarkersSitAtTheNearestSampleAndTheNavigatorGetsThemSorted) {
    AddPlayer(20.0f);  // a length longer than the polyline: the last sample is at 10 / 20
    // The items are created out of order to test the sorting. End at z 12 is nearest to the last
    // sample: 10 / 20 = 0.5. Start at -3 falls on sample 0, and both middle items fall on sample
    // 4: 4 / 20 = 0.2.
    CollectibleView& end = AddCollectible({0.3f, 2.0f, 12.0f}, "End");
    CollectibleView& start = AddCollectible({0.0f, -1.0f, -3.0f}, "Start");
    CollectibleView& middleA = AddCollectible({0.0f, 1.0f, 4.2f}, "MiddleA");
    CollectibleView& middleB = AddCollectible({0.0f, -1.0f, 3.9f}, "MiddleB");  // nearest the same sample as A
    ItemHelper::ShowCollectibles(*ui, Players(), *world);

    const auto& items = screen->ItemNavigator->collectibles;
    ASSERT_EQ(items.size(), 4u);
    const std::vector<std::pair<CollectibleView*, float>> expected{
        {&start, 0.0f}, {&middleA, 0.2f}, {&middleB, 0.2f}, {&end, 0.5f}};
    // The two middle items have the same time and must keep the order in which they were created.
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(items[i].collectibleView.get(), expected[i].first) << i;
        EXPECT_FLOAT_EQ(items[i].time, expected[i].second) << i;
    }
    for (auto [view, d] : expected) {
        ASSERT_TRUE(view->ProgressBarImage);
        EXPECT_FLOAT_EQ(AnchorX(*view->ProgressBarImage), d);
        EXPECT_EQ(view->ProgressBarImage->transform().parent(), &screen->Progress->CollectiblesHolder->transform());
    }

    // A rebuild replaces every earlier marker.
    Engine::Ref<Engine::Image> old = start.ProgressBarImage;
    ItemHelper::ShowCollectibles(*ui, Players(), *world);
    EXPECT_FALSE(old.alive());
    EXPECT_EQ(screen->Progress->SpawnedCollectibles.size(), 4u);
    EXPECT_EQ(screen->Progress->CollectiblesHolder->transform().childCount(), 4);
}

TEST_F(HeadUpDisplayTest, WithoutAPlayerEveryMarkerSitsAtTheStart) {
    AddCollectible({0, 0, 8});
    AddCollectible({0, 0, 3});
    ItemHelper::ShowCollectibles(*ui, Players(), *world);
    ASSERT_EQ(screen->Progress->SpawnedCollectibles.size(), 2u);
    // With no path to measure against, each marker falls back to 0, whatever its z.
    for (const auto& marker : screen->Progress->SpawnedCollectibles) EXPECT_FLOAT_EQ(AnchorX(*marker), 0.0f);
}

TEST_F(HeadUpDisplayTest, APathOfNoLengthPutsMarkersAtTheStartInsteadOfNowhere) {
    // Sample 6 divided by a length of 0 would be infinite, so the fraction has to be chosen as 0
    // instead.
    AddPlayer(0.0f);
    CollectibleView& item = AddCollectible({0, 0, 6});
    ItemHelper::ShowCollectibles(*ui, Players(), *world);
    EXPECT_FLOAT_EQ(AnchorX(*item.ProgressBarImage), 0.0f);
}

TEST_F(HeadUpDisplayTest, ALevelWithoutCollectiblesClearsMarkersAndNavigatorList) {
    AddPlayer();
    // One leftover marker and one leftover list entry are planted, so that finding nothing must
    // still clear both.
    screen->Progress->SetCollectible(0.5f);
    screen->ItemNavigator->collectibles.push_back({nullptr, 0.3f});
    ItemHelper::ShowCollectibles(*ui, Players(), *world);
    EXPECT_TRUE(screen->Progress->SpawnedCollectibles.empty());
    EXPECT_TRUE(screen->ItemNavigator->collectibles.empty());
}

TEST_F(HeadUpDisplayTest, ProgressBarFollowsThePlayerOnlyInFly) {
    const Entity bird = AddPlayer(10.0f);
    Schedule<UpdateProgressBarSystem>();
    // 2.5 of 10 is a quarter of the way.
    world->Get<CurrentRelativePosition>(bird).DistanceFromStart = 2.5f;
    gameData->State = GameState::Fly;
    systems->Run();
    EXPECT_FLOAT_EQ(screen->Progress->Value(), 0.25f);
    // If a state other than Fly updated the bar, it would show 0.75, so an unchanged 0.25 proves
    // that the system did nothing.
    world->Get<CurrentRelativePosition>(bird).DistanceFromStart = 7.5f;
    for (GameState state : {GameState::BeforeFly, GameState::Dead, GameState::FinishAnimation, GameState::Win}) {
        gameData->State = state;
        systems->Run();
        EXPECT_FLOAT_EQ(screen->Progress->Value(), 0.25f) << static_cast<int>(state);
    }
}

TEST_F(HeadUpDisplayTest, AmountLabelIsWrittenFirstAndThenOnlyOnChange) {
    Schedule<SyncUIAmountSystem>();
    systems->Run();
    EXPECT_EQ(screen->AmountLabel->text, "Collected: 0");
    // A marker text: if the system wrote the label again without a change in the amount, it would
    // be lost.
    screen->AmountLabel->text = "untouched";
    systems->Run();
    EXPECT_EQ(screen->AmountLabel->text, "untouched");
    gameData->Amount = 3;
    systems->Run();
    EXPECT_EQ(screen->AmountLabel->text, "Collected: 3");
}

// ---- item navigator --------------------------------------------------------------------------------

struct DistanceCase {
    // Height of the item relative to the bird, so a positive value means that the item is above.
    float dy;
    const char* shown;
    bool up;
};
// Lets the test framework print a readable case instead of raw bytes when a check fails.
std::ostream& operator<<(std::ostream& out, const DistanceCase& c) { return out << "dy " << c.dy; }

// Runs one navigator update for each DistanceCase.
class NavigatorDistanceTest : public HeadUpDisplayTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(NavigatorDistanceTest, ShowsRoundedMagnitudeAndArrow) {
    const DistanceCase c = GetParam();
    ItemNavigator& navigator = *screen->ItemNavigator;
    CollectibleView& item = AddCollectible({0.0f, 10.0f + c.dy, 5.0f});
    navigator.SetCollectibles({{&item, 0.5f}});
    // The arguments are the bird's height and its fraction of the path. At 0.1 the item at 0.5 is
    // still ahead.
    navigator.UpdateNavigator(10.0f, 0.1f);
    EXPECT_TRUE(navigator.gameObject().activeSelf());
    EXPECT_EQ(navigator.distance->text, c.shown);
    EXPECT_EQ(navigator.topArrow->gameObject().activeSelf(), c.up);
    // Exactly one arrow is shown, and at equal height it is the bottom one.
    EXPECT_EQ(navigator.bottomArrow->gameObject().activeSelf(), !c.up);
    EXPECT_EQ(navigator.icon->sprite, "star");
}

// Distances have at most two decimals and no trailing zeros: 3.456 becomes 3.46 and -2 becomes 2.
// The value 0.125 is an exact half in binary and goes to the even digit, 0.12.
INSTANTIATE_TEST_SUITE_P(Heights, NavigatorDistanceTest,
                         ::testing::Values(DistanceCase{3.456f, "3.46 M", true}, DistanceCase{-2.0f, "2 M", false},
                                           DistanceCase{0.0f, "0 M", false}, DistanceCase{0.125f, "0.12 M", true},
                                           DistanceCase{-12.5f, "12.5 M", false}));

TEST_F(HeadUpDisplayTest, NavigatorPointsAtTheFirstItemStrictlyAhead) {
    ItemNavigator& navigator = *screen->ItemNavigator;
    CollectibleView& first = AddCollectible({0, 1, 0}, "First");
    CollectibleView& twin = AddCollectible({0, 2, 0}, "Twin");
    CollectibleView& last = AddCollectible({0, 3, 0}, "Last");
    navigator.SetCollectibles({{&first, 0.3f}, {&twin, 0.3f}, {&last, 0.6f}});
    // The bird is at height 0, so the distance shown equals the item's y and tells which item was
    // chosen.
    navigator.UpdateNavigator(0.0f, 0.1f);
    EXPECT_EQ(navigator.distance->text, "1 M");  // of two at the same time, the first in the list
    navigator.UpdateNavigator(0.0f, 0.3f);
    EXPECT_EQ(navigator.distance->text, "3 M");  // reaching an item's time exactly moves on
    navigator.UpdateNavigator(0.0f, 0.6f);
    EXPECT_FALSE(navigator.gameObject().activeSelf());  // all passed

    // A taken item hides the navigator until the bird passes its time, even with items beyond it.
    Engine::SceneManager::Instance().DestroyImmediate(&first.gameObject());
    navigator.UpdateNavigator(0.0f, 0.1f);
    EXPECT_FALSE(navigator.gameObject().activeSelf());
}

TEST_F(HeadUpDisplayTest, NavigatorSystemSwitchesOnBeforeFlyAndFollowsTheBirdInFly) {
    const Entity bird = AddPlayer(10.0f);
    ItemNavigator& navigator = *screen->ItemNavigator;
    CollectibleView& item = AddCollectible({0.0f, 5.0f, 6.0f});
    navigator.SetCollectibles({{&item, 0.6f}});
    Schedule<UpdateItemNavigatorSystem>();
    // Hidden by hand, so that the BeforeFly run has something to switch on.
    navigator.gameObject().SetActive(false);
    gameData->State = GameState::BeforeFly;
    systems->Run();
    EXPECT_TRUE(navigator.gameObject().activeSelf());

    gameData->State = GameState::Fly;
    // The bird at height 7 is 2 above the item at 5, which gives "2 M" and the bottom arrow.
    birdObject->transform().SetPosition({0.0f, 7.0f, 5.0f});
    // 5 / 10 = 0.5 is short of the item's 0.6, so it is still ahead; 6.5 further down gives 0.65
    // and leaves it behind.
    world->Get<CurrentRelativePosition>(bird).DistanceFromStart = 5.0f;
    systems->Run();
    EXPECT_EQ(navigator.distance->text, "2 M");
    EXPECT_TRUE(navigator.bottomArrow->gameObject().activeSelf());
    world->Get<CurrentRelativePosition>(bird).DistanceFromStart = 6.5f;
    systems->Run();
    EXPECT_FALSE(navigator.gameObject().activeSelf());
    gameData->State = GameState::Dead;  // left as it was
    systems->Run();
    EXPECT_FALSE(navigator.gameObject().activeSelf());
}

TEST_F(HeadUpDisplayTest, NavigatorStartsWithBothArrowsHiddenAndAltimeterRecordsItsHandle) {
    screen->Show(true);
    // The arrows are hidden and the handle is recorded when the components start, which takes a
    // frame after the screen is shown.
    Frames(1);
    EXPECT_FALSE(screen->ItemNavigator->topArrow->gameObject().activeSelf());
    EXPECT_FALSE(screen->ItemNavigator->bottomArrow->gameObject().activeSelf());
    Altimeter& altimeter = *screen->Altimeter;
    ASSERT_TRUE(altimeter.ItemSliderHandle);
    // The altimeter takes the handle object and its size from its slider, so both must match what
    // the slider holds.
    EXPECT_EQ(altimeter.ItemSliderHandle.get(), &altimeter.ItemSlider->handleRect->gameObject());
    EXPECT_TRUE(altimeter.itemSliderHandleImage);
    EXPECT_EQ(altimeter.ItemSliderHandleSize, altimeter.ItemSlider->handleRect->size());
}

}  // namespace
}  // namespace Skyvane::Testing
