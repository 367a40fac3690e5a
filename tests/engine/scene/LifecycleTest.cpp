/*
 * Pins the order and timing of component callbacks, deferred and immediate destruction, object
 * lookup and scene loading. Components append "label.Callback" strings to one shared list while
 * Frame() drives the scene manager, and the tests then compare that list, the state of references
 * or what Find returns. The list is global because AddComponent creates the components, so a test
 * has no constructor through which to hand them its own.
 */
#include <string>
#include <vector>

#include "SceneTestSupport.hpp"
#include "tests/support/LoggedErrors.hpp"

namespace Skyvane::Engine::Testing {
namespace {

std::vector<std::string> calls;

// The label is read when a callback runs, so one set after AddComponent shows only in later
// callbacks: in the DestroyImmediate test the child logs r.Awake first and c.OnDestroy last.
struct Recorder : Component {
    std::string label = "r";
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

struct Thrower : Component {
    void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The list outlives a test, so leftover entries would break the exact comparisons.
        calls.clear();
    }
};

TEST_F(LifecycleTest, AwakeAtOnceThenStartBeforeFirstUpdate) {
    GameObject& go = scenes().Create("A");
    go.AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Two frames, so that a Start repeated per frame would show: one Start is expected against two
    // Updates.
    Frame();
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivation) {
    GameObject& go = scenes().Create("A");
    // Switched off before the component is added, which holds back even Awake.
    go.SetActive(false);
    go.AddComponent<Recorder>();
    Frame();
    EXPECT_TRUE(calls.empty());
    go.SetActive(true);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndReferencesTellIt) {
    GameObject& go = scenes().Create("A");
    Recorder& r = go.AddComponent<Recorder>();
    Ref<GameObject> objectRef(&go);
    Ref<Recorder> componentRef(&r);
    Frame();
    // Destroy leaves the object in place for now; the reference turns dead only within the
    // following Frame().
    Destroy(&go);
    EXPECT_TRUE(objectRef.alive());
    Frame();
    EXPECT_FALSE(objectRef.alive());
    EXPECT_FALSE(componentRef.alive());
    EXPECT_EQ(componentRef.get(), nullptr);
    // The dereference throws, while get() above answers null quietly. The cast only discards the
    // value.
    EXPECT_THROW((void)componentRef->label, MissingReferenceError);
    EXPECT_EQ(calls.back(), "r.OnDestroy");
}

TEST_F(LifecycleTest, DestroyImmediateTakesChildrenAndReadsDeadAtOnce) {
    GameObject& parent = scenes().Create("P");
    GameObject& child = scenes().Create("C", &parent.transform());
    child.AddComponent<Recorder>().label = "c";
    Ref<GameObject> childRef(&child);
    DestroyImmediate(&parent);
    EXPECT_FALSE(childRef.alive());
    EXPECT_EQ(calls.back(), "c.OnDestroy");
    EXPECT_EQ(scenes().Find("C"), nullptr);
}

TEST_F(LifecycleTest, FailingUpdateIsLoggedAndOthersStillRun) {
    ExpectLoggedError expected("Broken/Thrower.Update");
    GameObject& a = scenes().Create("Broken");
    a.AddComponent<Thrower>();
    GameObject& b = scenes().Create("Fine");
    b.AddComponent<Recorder>();
    std::vector<std::string> errors;
    auto previous = Log::SetSink([&](Log::Level level, const std::string& m) {
        if (level == Log::Level::Error) errors.push_back(m);
    });
    Frame();
    // Put back before the ASSERT, which leaves the test on failure: the sink captures a local
    // vector that later log calls must not reach.
    Log::SetSink(previous);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Broken/Thrower.Update: boom"), std::string::npos);
    EXPECT_EQ(calls.back(), "r.Update");
}

TEST_F(LifecycleTest, InstanceIdsAreNeverReused) {
    int64_t first = scenes().Create("A").GetInstanceID();
    // Clearing between the two creations gives a manager that recycled ids the chance to hand out
    // the first one again.
    scenes().Clear();
    int64_t second = scenes().Create("B").GetInstanceID();
    EXPECT_NE(first, second);
}

TEST_F(LifecycleTest, FindObjectsOfTypeSkipsInactiveUnlessAsked) {
    scenes().Create("A").AddComponent<Recorder>();
    GameObject& off = scenes().Create("B");
    off.AddComponent<Recorder>();
    off.SetActive(false);
    EXPECT_EQ(scenes().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(scenes().FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, SceneLoadKeepsOnlyObjectsMarkedToSurvive) {
    GameObject& kept = scenes().Create("Kept");
    scenes().DontDestroyOnLoad(kept);
    scenes().Create("Gone");
    std::string loaded;
    scenes().SetSceneLoader([&](const std::string& name) {
        loaded = name;
        // What the loader creates must outlast the removal of the old scene, so New is looked up
        // after the frame together with Kept.
        scenes().Create("New");
    });
    scenes().LoadScene("Level");
    EXPECT_NE(scenes().Find("Gone"), nullptr);  // not before the end of the frame
    Frame();
    EXPECT_EQ(loaded, "Level");
    EXPECT_NE(scenes().Find("Kept"), nullptr);
    EXPECT_EQ(scenes().Find("Gone"), nullptr);
    EXPECT_NE(scenes().Find("New"), nullptr);
    EXPECT_EQ(scenes().activeSceneName(), "Level");
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
