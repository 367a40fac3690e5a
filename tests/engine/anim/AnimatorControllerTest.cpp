// Controller assets: numeric conditions, and clear messages for the mistakes a hand-written file can hold.
#include "engine/anim/AnimatorController.hpp"

#include <gtest/gtest.h>

#include "engine/anim/Animator.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// The valid baseline: A is the default state and moves to B once Speed exceeds 2. The tests below
// edit it by index, so reordering its states, parameters or transitions changes which entry they
// touch and which path an error reports.
nlohmann::json TwoStates() {
    return nlohmann::json::parse(R"({
      "defaultState": "A",
      "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Lane", "type": "Int", "default": 1},
                     {"name": "Go", "type": "Bool"}],
      "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Speed", "mode": "Greater", "threshold": 2}]}]
    })");
}

// Reads the JSON through Reflect, as a controller file would be. The empty root path makes
// reported paths start at the document's top, as in "/transitions/0/to", and the context supplies
// the file name an error must carry. An AssetError passes through to the caller.
std::shared_ptr<AnimatorController> Read(const nlohmann::json& j) {
    auto controller = std::make_shared<AnimatorController>();
    LoadContext context("anim/Test.json");
    FieldReader reader(j, context, "");
    controller->Reflect(reader);
    return controller;
}

TEST(AnimatorControllerFile, MistakesNameTheFileAndTheBadValue) {
    struct Case {
        const char* what;
        // Makes exactly one mistake in the JSON it is handed, so the reported path can only refer
        // to that mistake.
        std::function<void(nlohmann::json&)> spoil;
        const char* path;
    } cases[] = {
        {"unknown target state", [](auto& j) { j["transitions"][0]["to"] = "C"; }, "/transitions/0/to"},
        {"unknown source state", [](auto& j) { j["transitions"][0]["from"] = "C"; }, "/transitions/0/from"},
        {"unknown parameter", [](auto& j) { j["transitions"][0]["conditions"][0]["param"] = "Sped"; },
         "/transitions/0/conditions/0/param"},
        {"If on a float", [](auto& j) { j["transitions"][0]["conditions"][0]["mode"] = "If"; },
         "/transitions/0/conditions/0/mode"},
        {"unknown mode word", [](auto& j) { j["transitions"][0]["conditions"][0]["mode"] = "Above"; },
         "/transitions/0/conditions/0/mode"},
        {"no conditions nor exit time", [](auto& j) { j["transitions"][0].erase("conditions"); }, "/transitions/0"},
        {"missing default state", [](auto& j) { j["defaultState"] = "Idle"; }, "/defaultState"},
        {"duplicate state", [](auto& j) { j["states"][1]["name"] = "A"; }, "/states/1/name"},
        {"zero length", [](auto& j) { j["states"][0]["length"] = 0; }, "/states/0/length"},
        {"duplicate parameter", [](auto& j) { j["parameters"][1]["name"] = "Speed"; }, "/parameters/1/name"},
        {"bad parameter type", [](auto& j) { j["parameters"][0]["type"] = "Double"; }, "/parameters/0/type"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's mistake out of the next.
        nlohmann::json j = TwoStates();
        c.spoil(j);
        try {
            Read(j);
            // Reached only when Read did not throw. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "anim/Test.json") << c.what;
            EXPECT_EQ(e.jsonPath(), c.path) << c.what << ": " << e.what();
        }
    }
    // The control: the unspoiled baseline must load, otherwise the errors above could come from
    // the baseline itself.
    EXPECT_NO_THROW(Read(TwoStates()));
}

class ConditionTest : public SceneTest {};

// The rows with a value equal to the threshold pin the boundaries: Speed 2.0 against 2 satisfies
// neither Greater nor Less. For Go the value 1 is written as true, so IfNot must hold the machine
// in A.
TEST_F(ConditionTest, NumericModesCompareWithTheirThresholds) {
    struct Case {
        const char* param;
        const char* mode;
        float threshold;
        float value;  // written with SetFloat or SetInteger by the parameter's type
        bool moves;
    } cases[] = {
        {"Speed", "Greater", 2, 2.5f, true},  {"Speed", "Greater", 2, 2.0f, false},
        {"Speed", "Less", 2, 1.5f, true},     {"Speed", "Less", 2, 2.0f, false},
        {"Lane", "Equals", 3, 3, true},       {"Lane", "Equals", 3, 2, false},
        {"Lane", "NotEqual", 1, 1, false},    {"Lane", "NotEqual", 1, 0, true},
        {"Lane", "Greater", 1, 2, true},      {"Go", "IfNot", 0, 1, false},
    };
    for (const Case& c : cases) {
        nlohmann::json j = TwoStates();
        j["transitions"][0]["conditions"][0] = {{"param", c.param}, {"mode", c.mode}, {"threshold", c.threshold}};
        // A new animator per case, so neither the state nor the parameters of an earlier case
        // carry over.
        auto& animator = scenes().Create("Object").AddComponent<Animator>();
        animator.SetController(Read(j));
        if (std::string(c.param) == "Speed") animator.SetFloat(c.param, c.value);
        else if (std::string(c.param) == "Lane") animator.SetInteger(c.param, int(c.value));
        else animator.SetBool(c.param, c.value != 0);
        // A single short tick is enough, since these transitions have no exit time to wait for.
        animator.Tick(0.01f);
        EXPECT_EQ(animator.CurrentState(), c.moves ? "B" : "A") << c.param << " " << c.mode << " " << c.value;
    }
}

TEST_F(ConditionTest, ExitTimeWaitsForTheSourceStateAndCrossFadeWeightsGrow) {
    nlohmann::json j = TwoStates();
    // With A lasting 0.5 s, the exit time 0.8 falls at 0.4 s.
    j["states"][0]["length"] = 0.5;
    // Replaces the whole transition, which also drops the Speed condition: here time alone
    // triggers the move.
    j["transitions"][0] = {{"from", "A"}, {"to", "B"}, {"exitTime", 0.8}, {"duration", 0.2}};
    auto& animator = scenes().Create("Object").AddComponent<Animator>();
    animator.SetController(Read(j));
    animator.Tick(0.3f);  // 0.6 of A
    EXPECT_EQ(animator.CurrentState(), "A");
    animator.Tick(0.1f);  // 0.8 of A
    EXPECT_EQ(animator.CurrentState(), "B");
    // The tick that switches states only begins the fade, so B still has no weight.
    EXPECT_FLOAT_EQ(animator.BlendWeight(), 0.0f);
    animator.Tick(0.05f);
    // 0.05 s of the 0.2 s fade gives 0.25. A has now played 0.45 s of its 0.5 s, hence 0.9 below.
    EXPECT_NEAR(animator.BlendWeight(), 0.25f, 1e-5f);
    EXPECT_NEAR(animator.PreviousNormalizedTime(), 0.9f, 1e-5f) << "the faded-out state keeps playing";
    // Brings the fade to 0.05 + 0.15 = 0.2 s, its full duration.
    animator.Tick(0.15f);
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(animator.BlendWeight(), 1.0f);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
