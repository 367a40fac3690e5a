#include <gtest/gtest.h>

#include "engine/scene/FingerTracker.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {
namespace {

class FingerTrackerTest : public ::testing::Test {
protected:
    void SetUp() override { fingers.SetScreenSize(1000, 2000); }
    // The platform's part of a frame: the frame begins, the events arrive, the key finger settles.
    template <class Events>
    void Frame(Events events) {
        Input::BeginFrame();
        events();
        fingers.EndEvents();
    }
    const Touch* Finger(int id) const {
        for (const Touch& t : Input::touches())
            if (t.fingerId == id) return &t;
        return nullptr;
    }
    FingerTracker fingers;
    static constexpr FingerTracker::Source A{7, 100}, B{7, 200}, C{7, 300};
};

TEST_F(FingerTrackerTest, OneFingerIsOneTouchAndTheFirstIsAlsoThePrimaryButton) {
    Frame([&] { fingers.Down(A, {100, 200}); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 200));

    Frame([&] { fingers.Move(A, {100, 300}); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 100));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Frame([&] { fingers.Move(A, {100, 300}); });  // browsers repeat fingers that did not move
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Frame([&] { fingers.Up(A, {100, 300}); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame([] {});
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::mousePresent()) << "a lifted finger leaves no pointer";
}

TEST_F(FingerTrackerTest, FingersTakeTheLowestFreeIdAndOnlyFingerZeroPressesTheButton) {
    Frame([&] {
        fingers.Down(A, {1, 1});
        fingers.Down(B, {2, 2});
        fingers.Down(B, {3, 3});  // a repeated start keeps its finger
    });
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(fingers.FingerOf(B), 1);
    Frame([&] { fingers.Up(A, {1, 1}); });
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame([&] { fingers.Up(B, {2, 2}); });
    EXPECT_FALSE(Input::GetMouseButtonUp(0)) << "finger 1 is no button";
    Frame([&] { fingers.Down(C, {5, 5}); });  // takes the freed id 0 and presses again
    EXPECT_EQ(fingers.FingerOf(C), 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // An unknown contact's move or end is ignored.
    Frame([&] {
        fingers.Move(A, {9, 9});
        fingers.Up(A, {9, 9});
    });
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(FingerTrackerTest, TheMouseIsAFingerOnlyWhileNoOtherFingerTouches) {
    Frame([&] { fingers.Down(FingerTracker::Mouse, {10, 10}); });
    EXPECT_EQ(fingers.FingerOf(FingerTracker::Mouse), 0);
    Frame([&] { fingers.Up(FingerTracker::Mouse, {10, 10}); });
    Frame([&] {
        fingers.Down(A, {1, 1});
        fingers.Down(FingerTracker::Mouse, {10, 10});
    });
    EXPECT_EQ(fingers.FingerOf(FingerTracker::Mouse), -1);
    EXPECT_EQ(Input::touchCount(), 1);
    // A hovering mouse is a pointer without a press; it does not move a touching finger's pointer.
    Frame([&] { fingers.Hover({50, 50}); });
    EXPECT_EQ(Input::mousePosition(), glm::vec2(1, 1));
    Frame([&] { fingers.Up(A, {1, 1}); });
    Frame([&] { fingers.Hover({50, 50}); });
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(50, 50));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(FingerTrackerTest, SpaceUpAndDownHeldAreAFingerAtTheCentrePushedUpOrDown) {
    Frame([&] { fingers.Key("space", true); });
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500, 1000));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Frame([&] { fingers.Key("space", true); });  // a repeat changes nothing; the finger now moves up
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500, 1000 + 0.25f * 2000));
    Frame([] {});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Frame([&] { fingers.Key("down", true); });  // both held: back to the centre
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500, 1000));
    Frame([&] { fingers.Key("space", false); });  // only down: below it
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(500, 1000 - 0.25f * 2000));
    Frame([&] { fingers.Key("down", false); });
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(fingers.activeFingers(), 0);

    // The key finger takes the lowest free id like any finger, so a touch already down keeps finger 0.
    Frame([&] {
        fingers.Down(A, {1, 1});
        fingers.Key("up", true);
    });
    EXPECT_NE(Finger(1), nullptr);
    EXPECT_EQ(fingers.activeFingers(), 2);
}

TEST_F(FingerTrackerTest, ReleaseAllCancelsFingersAndReleasesKeys) {
    Frame([&] {
        fingers.Down(A, {1, 1});
        fingers.Key("up", true);
        fingers.Key("a", true);
    });
    ASSERT_EQ(Input::touchCount(), 2);
    Input::BeginFrame();
    fingers.ReleaseAll();
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("a"));
    EXPECT_FALSE(Input::GetKey("up"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(fingers.activeFingers(), 0);
    // Keys pressed again after the release are new presses.
    Frame([&] { fingers.Key("a", true); });
    EXPECT_TRUE(Input::GetKeyDown("a"));
}

}  // namespace
}  // namespace Skyvane::Engine
