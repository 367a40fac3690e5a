/*
 * Drives the shared tween list by calling Update with chosen time steps and compares the exact
 * values that reach the setters. The cases cover delays, easing, killing by handle or owner,
 * callbacks that change the list while it is being walked, callbacks that throw, and the punch
 * swing. Error messages are collected through a log sink that the fixture installs. Replaced
 * global allocation operators let the last test count heap use during Update.
 */
#include "engine/tween/Tweens.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/support/LoggedErrors.hpp"

// Counts heap allocations while `countAllocations` is set, to show a warmed Update allocates nothing.
namespace {
// Both are atomic because the replaced operators serve the whole program, including threads other
// than the one running the test.
std::atomic<bool> countAllocations{false};
std::atomic<long> allocations{0};
}  // namespace
// GCC cannot see that these replace the global pair and warns about mismatched free().
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (countAllocations) ++allocations;
    // malloc may return null for a size of zero, but operator new has to return a usable pointer,
    // so at least one byte is requested.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Memory now comes from malloc, so both delete forms have to hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace Skyvane::Engine {
namespace {
using ::testing::ElementsAre;

// Keeps the error-level messages logged during a test in `errors`. The sink captures this fixture,
// so TearDown has to put the previous one back before the fixture is destroyed.
class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousSink = Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Error) errors.push_back(message);
        });
    }
    void TearDown() override { Log::SetSink(previousSink); }
    Log::Sink previousSink;
    std::vector<std::string> errors;
};

TEST_F(TweensTest, ToRunsFromStartThroughDelayToExactEndAndCompletesOnce) {
    std::vector<float> values;
    int completed = 0;
    // Runs from 2 to 4 in one second after a delay of 0.5. The first Update counts as time zero,
    // so the next two of 0.25 use up the delay and deliver 2. Another 0.5 is half way and gives 3.
    Tweens::Handle h = Tweens::To(2, 4, 1, [&](float v) { values.push_back(v); }, [&] { ++completed; }, 0.5f);
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(Tweens::IsRunning(h));

    Tweens::Update(0.3f);  // the frame it was made in: no time passes yet
    Tweens::Update(0.25f);
    EXPECT_TRUE(values.empty()) << "setter must not run during the delay";
    EXPECT_TRUE(Tweens::IsRunning(h));
    Tweens::Update(0.25f);  // delay over
    Tweens::Update(0.5f);
    EXPECT_EQ(completed, 0);
    // Elapsed time is now 1.25 of 1. Unclamped, that would give 4.5; the setter gets exactly 4,
    // and the Update after it adds neither a value nor a completion.
    Tweens::Update(0.75f);  // overshoots the end
    Tweens::Update(1);
    EXPECT_THAT(values, ElementsAre(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsRunning(h));
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, CurveEasesTheProgressAndZeroDurationEndsAtOnce) {
    std::vector<float> eased, instant;
    Curve ease = Curve::EaseInOut();
    Tweens::To(0, 10, 1, [&](float v) { eased.push_back(v); }, {}, 0, &ease);
    ease.keys.clear();  // the tween keeps its own copy
    Tweens::To(1, 0, 0, [&](float v) { instant.push_back(v); });
    // The 0 step delivers the start value. A quarter of the way the ease gives 0.15625, times 10
    // is 1.5625. The tween without duration skips its start value 1 and gets only its end value 0.
    for (float dt : {0.0f, 0.25f, 0.25f, 0.5f}) Tweens::Update(dt);
    EXPECT_THAT(eased, ElementsAre(0.0f, 1.5625f, 5.0f, 10.0f));
    EXPECT_THAT(instant, ElementsAre(0.0f));
}

TEST_F(TweensTest, KillWithOrWithoutCompletion) {
    std::vector<float> a, b;
    int aDone = 0, bDone = 0;
    Tweens::Handle ha = Tweens::To(0, 1, 1, [&](float v) { a.push_back(v); }, [&] { ++aDone; });
    Tweens::Handle hb = Tweens::To(0, 1, 1, [&](float v) { b.push_back(v); }, [&] { ++bDone; });
    Tweens::Update(0);
    // A plain kill leaves the value where it was and skips the completion callback. With true, the
    // setter first gets the end value and then completion runs, both without waiting for an
    // Update.
    Tweens::Kill(ha);
    Tweens::Kill(hb, true);
    Tweens::Kill(hb, true);  // already finished: nothing more
    Tweens::Kill(12345);
    Tweens::Update(0.5f);
    EXPECT_THAT(a, ElementsAre(0.0f));
    EXPECT_EQ(aDone, 0);
    EXPECT_THAT(b, ElementsAre(0.0f, 1.0f));
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweensTest, CallbacksMayKillStartAndClearTweensSafely) {
    std::vector<std::string> calls;
    // Declared before the tweens because the setter captures them by reference and reads them only
    // when it runs, after the assignments below.
    Tweens::Handle later = 0, self = 0, chained = 0;
    int selfDone = 0;
    // The test for exactly 0.5 also ends the recursion: completing itself calls this setter again
    // with 1, which skips the branch. The completion callback kills the same handle once more, and
    // `selfDone` must still be 1.
    self = Tweens::To(0, 1, 1, [&](float v) {
        calls.push_back("self " + std::to_string(v));
        if (v == 0.5f) {
            Tweens::Kill(later);       // a tween further down the list
            Tweens::Kill(self, true);  // and itself, completing: runs this setter again with 1
            chained = Tweens::To(5, 6, 1, [&](float w) { calls.push_back("chained " + std::to_string(w)); });
        }
    }, [&] { ++selfDone; Tweens::Kill(self, true); });
    later = Tweens::To(0, 1, 1, [&](float) { calls.push_back("later"); });

    Tweens::Update(0);
    Tweens::Update(0.5f);
    // `later` ran in the first Update only, since `self` stands before it in the list and kills it
    // in the second. The chained tween has not been called yet.
    EXPECT_THAT(calls, ElementsAre("self 0.000000", "later", "self 0.500000", "self 1.000000"));
    EXPECT_EQ(selfDone, 1);
    EXPECT_FALSE(Tweens::IsRunning(self));
    EXPECT_FALSE(Tweens::IsRunning(later));
    EXPECT_TRUE(Tweens::IsRunning(chained));
    EXPECT_EQ(Tweens::Count(), 1u);

    // Made during the tween step: it advances from the next frame on, by that frame's time.
    calls.clear();
    Tweens::Update(0.5f);
    EXPECT_THAT(calls, ElementsAre("chained 5.500000"));

    // Clearing from a callback stops the tweens after it in the same walk.
    Tweens::To(0, 1, 1, [&](float) { calls.push_back("clears"); Tweens::Clear(); });
    Tweens::To(0, 1, 1, [&](float) { calls.push_back("never"); });
    calls.clear();
    Tweens::Update(0.1f);
    EXPECT_THAT(calls, ElementsAre("chained 5.600000", "clears"));
    EXPECT_EQ(Tweens::Count(), 0u);
    Tweens::Update(0.1f);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweensTest, ThrowingCallbackEndsOnlyItsOwnTween) {
    Testing::ExpectLoggedError expected("callback failed");
    std::vector<float> good;
    int badDone = 0;
    // Passes on the first Update, where v is 0, and throws on the second at 0.5. Its completion
    // callback must then not run.
    Tweens::Handle bad = Tweens::To(0, 1, 1, [](float v) { if (v > 0) throw std::runtime_error("no canvas"); },
                                    [&] { ++badDone; });
    // Has no setter, and throws an int, so catching std::exception alone would not contain it. It
    // ends in the same Update in which the tween above fails, but later in the list, which is why
    // `errors[0]` belongs to the other one.
    Tweens::Handle throwsAtEnd = Tweens::To(0, 1, 0.5f, {}, [] { throw 42; });
    Tweens::To(0, 1, 1, [&](float v) { good.push_back(v); });
    for (float dt : {0.0f, 0.5f, 0.5f}) Tweens::Update(dt);
    EXPECT_THAT(good, ElementsAre(0.0f, 0.5f, 1.0f));
    EXPECT_FALSE(Tweens::IsRunning(bad));
    EXPECT_FALSE(Tweens::IsRunning(throwsAtEnd));
    EXPECT_EQ(badDone, 0);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("no canvas"));
}

TEST_F(TweensTest, KillOwnerStopsOnlyThatOwnersTweens) {
    int screen = 0, button = 0;
    std::vector<float> kept;
    // The addresses of two local ints serve merely as distinct owner keys; their values play no
    // part.
    Tweens::Handle a = Tweens::To(0, 1, 1, [](float) {}, {}, 0, nullptr, &screen);
    Tweens::Handle b = Tweens::Punch([](float) {}, 0.2f, 1, 10, 1, &screen);
    Tweens::Handle c = Tweens::To(0, 1, 1, [&](float v) { kept.push_back(v); }, {}, 0, nullptr, &button);
    Tweens::KillOwner(&screen);
    Tweens::KillOwner(nullptr);  // tweens without owner are not "owned by nullptr"
    EXPECT_FALSE(Tweens::IsRunning(a));
    EXPECT_FALSE(Tweens::IsRunning(b));
    EXPECT_TRUE(Tweens::IsRunning(c));
    Tweens::Update(0);
    EXPECT_THAT(kept, ElementsAre(0.0f));
}

TEST_F(TweensTest, PunchSwingsOutDecaysAndSettlesOnZero) {
    for (float elasticity : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        std::vector<float> amounts;
        Tweens::Handle h = Tweens::Punch([&](float a) { amounts.push_back(a); }, 0.3f, 1, 10, elasticity);
        Tweens::Update(0);
        // 80 steps of 0.0125 make up the one second. With the sample from Update(0) that is at
        // least 81 values, and the 20 spare steps absorb rounding in the summed time.
        for (int i = 0; i < 100; ++i) Tweens::Update(0.0125f);  // 80 steps to the end, then idle
        EXPECT_FALSE(Tweens::IsRunning(h));
        ASSERT_GE(amounts.size(), 81u);
        EXPECT_EQ(amounts.front(), 0);
        EXPECT_EQ(amounts.back(), 0);
        EXPECT_GT(amounts[2], 0) << "first swing goes towards the strength";
        float lowest = 0, highest = 0, lateHighest = 0;
        for (size_t i = 0; i < amounts.size(); ++i) {
            lowest = std::min(lowest, amounts[i]);
            highest = std::max(highest, amounts[i]);
            if (i > amounts.size() / 2) lateHighest = std::max(lateHighest, std::abs(amounts[i]));
        }
        EXPECT_LE(highest, 0.3f);
        EXPECT_GT(highest, 0.2f);
        EXPECT_LT(lateHighest, 0.16f) << "swings decay";
        // Elasticity scales only the swing to the negative side: about -0.255 at 1, -0.1275 at
        // 0.5, and close to 0 at 0.
        EXPECT_NEAR(lowest, -0.3f * 0.85f * elasticity, 0.05f);  // deepest swing, scaled by elasticity
    }
}

TEST_F(TweensTest, WarmedUpdateDoesNotAllocate) {
    float sink = 0;
    // A duration of 100 far exceeds the 1.6 seconds measured below, so no tween finishes inside
    // the counted stretch.
    for (int i = 0; i < 32; ++i) Tweens::To(0, 1, 100, [&sink](float v) { sink += v; });
    for (int i = 0; i < 8; ++i) Tweens::Punch([&sink](float v) { sink += v; }, 1, 100);
    Tweens::Update(0);
    allocations = 0;
    countAllocations = true;
    for (int i = 0; i < 100; ++i) Tweens::Update(0.016f);
    // Counting stops before the expectations, whose own allocations would otherwise be included.
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
    // Shows that the setters really ran, so the zero count does not come from an idle Update.
    EXPECT_GT(sink, 0);
}

}  // namespace
}  // namespace Skyvane::Engine
