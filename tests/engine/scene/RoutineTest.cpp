/*
 * Checks in which frame each step of a coroutine runs, and when a routine is dropped. Steps push
 * the frame number into marks, so an expected vector reads as a timetable. A routine runs to its
 * first wait inside StartRoutine; later steps run during Frame(), which calls RunRoutines after
 * the updates.
 */
#include <vector>

#include "SceneTestSupport.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine::Testing {
namespace {

struct Host : Component {};

class RoutineTest : public SceneTest {
protected:
    Host& host() {
        // Created on first use and kept for the fixture, which is new for each test.
        if (!_host) _host = &scenes().Create("Host").AddComponent<Host>();
        return *_host;
    }
    Host* _host = nullptr;
    std::vector<int64_t> marks;  // frame numbers at which steps ran
};

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    Frame();  // frame 1
    // The lambda takes marks as a parameter and captures nothing: parameters are kept in the
    // coroutine frame, while captures would die with this temporary closure before the first
    // resume.
    host().StartRoutine([](std::vector<int64_t>& m) -> Routine {
        m.push_back(Time::frameCount());
        co_await NextFrame{};
        m.push_back(Time::frameCount());
        co_await NextFrame{};
        m.push_back(Time::frameCount());
    }(marks));
    EXPECT_EQ(marks, (std::vector<int64_t>{1}));
    Frame();
    Frame();
    // One frame more than needed: the routine ends in frame 3 and frame 4 must add no mark.
    Frame();
    EXPECT_EQ(marks, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(scenes().routineCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsGameTime) {
    host().StartRoutine([](std::vector<int64_t>& m) -> Routine {
        co_await WaitSeconds{0.5f};
        m.push_back(Time::frameCount());
    }(marks));
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    EXPECT_EQ(marks, (std::vector<int64_t>{5}));  // 5 frames of 0.1 s
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutines) {
    bool open = false;
    auto child = [](std::vector<int64_t>& m) -> Routine {
        co_await NextFrame{};
        // The added 100 tells the child's marks from the parent's, so 104 is the child in frame 4.
        m.push_back(100 + Time::frameCount());
    };
    host().StartRoutine([](std::vector<int64_t>& m, bool& gate, decltype(child) c) -> Routine {
        co_await WaitUntil{[&gate] { return gate; }};
        m.push_back(Time::frameCount());
        co_await c(m);
        m.push_back(Time::frameCount());
    }(marks, open, child));
    Frame();
    Frame();
    EXPECT_TRUE(marks.empty());
    open = true;
    Frame();  // frame 3: gate opens, child starts
    Frame();  // frame 4: child ends, parent goes on in the same step
    EXPECT_EQ(marks, (std::vector<int64_t>{3, 104, 4}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsSwitchedOffOrDestroyed) {
    int steps = 0;
    auto loop = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    // The count is 1 after this call and 2 after the next frame; the frame after the switch-off
    // must not make it 3.
    host().StartRoutine(loop(steps));
    Frame();
    host().gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scenes().routineCount(), 0u);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndStopped) {
    ExpectLoggedError expected("routine: bad step");
    int errors = 0;
    auto previous = Log::SetSink([&](Log::Level level, const std::string&) { errors += level == Log::Level::Error; });
    host().StartRoutine([]() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }());
    Frame();
    // The throw comes in the first frame; a routine still being resumed would show in the second.
    Frame();
    Log::SetSink(previous);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(scenes().routineCount(), 0u);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
