// The egg screen's timeline: key-framed tracks on child objects, timed signals, and one stop report per play.
#include "engine/anim/TimelinePlayer.hpp"

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

constexpr float kDt = 0.1f;

// Both keys get the chord's slope as in and out tangent, so the curve between them is a straight
// line; Line(0, 0, 1, 1) has slope 1 and reads 0.5 at 0.5. The two times must differ, since their
// difference is the divisor.
Curve Line(float t0, float v0, float t1, float v1) {
    const float slope = (v1 - v0) / (t1 - t0);
    return Curve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

class TimelineTest : public SceneTest {
protected:
    TimelinePlayer* timeline = nullptr;
    GameObject* egg = nullptr;
    GameObject* button = nullptr;
    // Signals and stop reports go into one list, so a test can check their order against each
    // other as well as their number.
    std::vector<std::string> log;

    // A one-second clip: the egg grows from 0 to 1, the button comes on at 0.8 s.
    void SetUp() override {
        SceneTest::SetUp();
        GameObject& screen = scenes().Create("Egg Screen");
        egg = &scenes().Create("Egg", &screen.transform());
        button = &scenes().Create("Next", &screen.transform());
        button->SetActive(false);
        timeline = &screen.AddComponent<TimelinePlayer>();
        timeline->Duration = 1.0f;
        timeline->Tracks.push_back({Ref<GameObject>(egg), "Scale", Line(0, 0, 1, 1)});
        // The infinite tangents facing each other make this a step instead of a ramp: the value
        // holds 0 until 0.8 s and then turns 1. Finite tangents would pass through fractions on
        // the way.
        timeline->Tracks.push_back({Ref<GameObject>(button), "Active", Curve{{{0, 0, 0, INFINITY}, {0.8f, 1, INFINITY, 0}}}});
        timeline->onStopped.push_back([this](TimelinePlayer&) { log.push_back("stopped"); });
        timeline->onSignal.push_back([this](TimelinePlayer&, const std::string& s) { log.push_back(s); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame(kDt);
    }
};

// Ten frames of 0.1 s make up the one-second clip. The checks fall at 0.5 s, at 0.9 s (past the
// button's key but before the end) and at 1.0 s.
TEST_F(TimelineTest, PlaysFromTheStartAndReportsItsEndOnce) {
    Frames(3);
    EXPECT_FALSE(timeline->IsPlaying());
    // The scale track starts at 0, so a scale still at 1 shows that no track has been applied yet.
    EXPECT_EQ(egg->transform().localScale(), glm::vec3(1)) << "nothing moves before Play";

    timeline->Play();
    EXPECT_EQ(egg->transform().localScale(), glm::vec3(0)) << "start values at once";
    Frames(5);
    EXPECT_NEAR(egg->transform().localScale().x, 0.5f, 1e-4f);
    EXPECT_FALSE(button->activeSelf());
    Frames(4);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"stopped"});
    EXPECT_FALSE(timeline->IsPlaying());
    Frames(10);
    EXPECT_EQ(log.size(), 1u) << "reported once";
    EXPECT_EQ(egg->transform().localScale(), glm::vec3(1)) << "the end values hold";

    // A second play starts over and reports its own end.
    timeline->Play();
    EXPECT_EQ(egg->transform().localScale(), glm::vec3(0));
    // One frame more than the ten the clip needs. The log is not cleared between the plays, so the
    // second report brings it to 2.
    Frames(11);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TimelineTest, SignalsAndCallbacksComeInTimeOrderBeforeTheEnd) {
    // Listed out of time order on purpose, with one signal at the very start and one at the very
    // end of the clip.
    timeline->Signals = {{0.5f, "crack"}, {0.0f, "wobble"}, {1.0f, "hatch"}};
    timeline->AddCallback(0.25f, [this] { log.push_back("quarter"); });
    timeline->Play();
    // Play applies the tracks at once, but even the signal at 0.0 s waits for the first frame.
    EXPECT_TRUE(log.empty()) << "nothing fires inside Play";
    // This single step passes 0.0, 0.25 and 0.5 s, so signals and callbacks have to be merged by
    // time. The next one runs to 1.2 s, past the end, and must still deliver the signal at 1.0 s
    // ahead of the stop report.
    Frame(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"wobble", "quarter", "crack"}));
    Frame(0.6f);
    EXPECT_EQ(log, (std::vector<std::string>{"wobble", "quarter", "crack", "hatch", "stopped"}));
}

TEST_F(TimelineTest, StopAndRestartFromCallbacksAreSafe) {
    // Stopping from a signal: one stop report, and the later signal never comes.
    timeline->Signals = {{0.3f, "first"}, {0.6f, "second"}};
    // Runs after the fixture's logging handler, so "first" is in the log before Stop adds its
    // report.
    timeline->onSignal.push_back([](TimelinePlayer& t, const std::string& s) {
        if (s == "first") t.Stop();
    });
    timeline->Play();
    // One step covers both signals and the end of the clip. Stop is therefore called while
    // "second" and the regular end are still due in the same frame, and neither may follow.
    Frame(1.0f);
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "stopped"}));

    // Replaying from the stop report loops the clip without reporting the new start as a stop.
    log.clear();
    // This removes the fixture's signal logger too. Its stop logger stays, so the log now counts
    // stop reports only.
    timeline->onSignal.clear();
    timeline->Signals.clear();
    int plays = 0;
    timeline->onStopped.push_back([&](TimelinePlayer& t) {
        // Reports 1 and 2 start the clip again, report 3 does not. Three plays take about 30
        // frames, and the 40 below leave room to show that no fourth one starts.
        if (++plays < 3) t.Play();
    });
    timeline->Play();
    Frames(40);
    EXPECT_EQ(plays, 3);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_FALSE(timeline->IsPlaying());
}

TEST_F(TimelineTest, ReadsItsClipFromASceneFileAndSkipsAGoneTarget) {
    // The component type must be registered before the build, or the loader would not know the
    // name "TimelinePlayer".
    RegisterAnimComponents();
    const nlohmann::json objects = nlohmann::json::parse(R"([
      {"id": "screen", "name": "Screen", "components": [{"type": "TimelinePlayer", "Duration": 0.5,
         "Tracks": [{"Target": {"ref": "egg"}, "Property": "PositionY", "Value": {"keys": [[0, 2], [0.5, 4]]}},
                    {"Target": {"ref": "egg"}, "Property": "Glow", "Value": "linear"}],
         "Signals": [{"Time": 0.5, "Name": "done"}]}],
       "children": [{"id": "egg", "name": "Egg"}]}
    ])");
    LoadContext context("scenes/Test.json");
    scenes().BeginBuild();
    auto roots = SceneLoader::BuildObjects(objects, context, "/objects", nullptr);
    // The tracks name an object that is built after the component holding them, so references can
    // only be resolved once all objects exist. It comes before EndBuild so that components start
    // with their references in place.
    context.ResolveReferences();
    scenes().EndBuild(roots);
    auto* loaded = roots.at(0)->GetComponent<TimelinePlayer>();
    ASSERT_NE(loaded, nullptr);
    GameObject& loadedEgg = roots.at(0)->transform().GetChild(0).gameObject();

    std::vector<std::string> warnings;
    // The sink refers to a local vector, so the previous one has to be put back before this test
    // returns.
    auto previous = Log::SetSink([&](Log::Level level, const std::string& m) {
        if (level == Log::Level::Warning) warnings.push_back(m);
    });
    bool stopped = false;
    loaded->onStopped.push_back([&](TimelinePlayer&) { stopped = true; });
    loaded->Play();
    EXPECT_FLOAT_EQ(loadedEgg.transform().localPosition().y, 2.0f);
    // Two frames reach 0.2 s of the 0.5 s between the keys, which gives the u = 0.4 used below.
    Frames(2);
    // Flat tangents ease in and out: 2 + 2 * (3u^2 - 2u^3) at u = 0.4.
    EXPECT_NEAR(loadedEgg.transform().localPosition().y, 2.704f, 1e-4f);
    EXPECT_EQ(warnings.size(), 1u) << "the unknown property is reported once";

    // The target goes at 0.2 s, in mid-play. Five more frames carry the clip to 0.7 s, past its
    // end at 0.5 s.
    scenes().DestroyImmediate(&loadedEgg);
    Frames(5);
    Log::SetSink(previous);
    EXPECT_TRUE(stopped) << "a clip whose target is gone still ends";
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
