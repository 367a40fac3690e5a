/*
 * Runs the level-editing helpers in two ways: as components on objects in the live scene, and
 * through LevelTool commands that work on scene JSON on disk. The component tests build a spline,
 * a box or a parent with a child in the SceneManager singleton, call one helper and read the
 * result back from the scene. The command tests first write a small scene into a temporary asset
 * folder, then check the return value, the collected text or the file itself. Both kinds share the
 * one global scene, so it has to be emptied around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtc/epsilon.hpp>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/Assets.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierPoint.hpp"
#include "game/GameSetup.hpp"
#include "game/tools/FlyPathInfo.hpp"
#include "game/tools/LevelCommands.hpp"
#include "game/tools/LockY.hpp"
#include "game/tools/RandomizatorFiller.hpp"
#include "game/tools/ZeroRotation.hpp"

namespace Skyvane {
namespace {

using Engine::SceneManager;

// The scene outlives a single test because it is a singleton. It is cleared before and after, or
// objects left behind could be found by name in a later test.
class ToolsTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::Instance().Clear(); }
    void TearDown() override { SceneManager::Instance().Clear(); }
    // A spline object with end points at the given positions (handles a third of the way to the neighbours).
    Engine::BezierSpline& MakeSpline(const std::vector<glm::vec3>& points) {
        // The spline belongs to the scene, so the returned reference is good only until the scene
        // is cleared or the object destroyed.
        auto& object = SceneManager::Instance().Create("Path");
        auto& spline = object.AddComponent<Engine::BezierSpline>();
        for (size_t i = 0; i < points.size(); ++i) {
            auto& end = SceneManager::Instance().Create("P" + std::to_string(i), &object.transform());
            end.transform().SetLocalPosition(points[i]);
            auto& handles = end.AddComponent<Engine::BezierPoint>();
            // The outgoing leg points to the next end point; the last point reuses its incoming
            // leg and a lone point gets zero. For (0,5,0) and (0,5,250) both ends get (0,0,250).
            glm::vec3 next = i + 1 < points.size() ? points[i + 1] - points[i]
                             : i > 0             ? points[i] - points[i - 1]
                                                 : glm::vec3(0.0f);
            // The first point has no incoming leg and mirrors its outgoing one. On a straight leg,
            // handles at the thirds make the curve advance evenly with its parameter.
            glm::vec3 prev = i > 0 ? points[i] - points[i - 1] : next;
            handles.handleOut = next / 3.0f;
            handles.handleIn = -prev / 3.0f;
        }
        return spline;
    }
};

TEST_F(ToolsTest, FlyPathInfoShowsTheTimeAtBaseSpeed) {
    Engine::BezierSpline& spline = MakeSpline({{0, 5, 0}, {0, 5, 250}});
    auto& info = spline.gameObject().AddComponent<FlyPathInfo>();
    info.Time = "unchanged";
    // Nothing here assigns Spline: OnValidate has to find it on the component's own object.
    info.OnValidate();
    EXPECT_EQ(info.Spline.get(), &spline);
    info.EditorUpdate();  // no configuration: Time stays
    EXPECT_EQ(info.Time, "unchanged");
    // The asset must be set before the arrow on the next line can reach it. A length of 250 at
    // speed 10 then gives 25 seconds, shown with two decimals.
    info.Configuration.asset = std::make_shared<Configuration>();
    info.Configuration->BirdSpeed = 10.0f;
    info.EditorUpdate();
    EXPECT_EQ(info.Time, "25.00s");
}

TEST_F(ToolsTest, LockYLevelsOnlyEndPointsThatDiffer) {
    Engine::BezierSpline& single = MakeSpline({{0, 3, 0}});
    // Lock returns how many end points it moved. A lone point has nothing to differ from, so the
    // count is 0.
    EXPECT_EQ(single.gameObject().AddComponent<LockY>().Lock(), 0);

    Engine::BezierSpline& level = MakeSpline({{0, 2, 0}, {0, 2, 10}, {5, 2, 20}});
    EXPECT_EQ(level.gameObject().AddComponent<LockY>().Lock(), 0);

    // The first point's height, 2, is the reference. Heights 7 and -1 differ from it, so two
    // points move and only their y changes.
    Engine::BezierSpline& hilly = MakeSpline({{0, 2, 0}, {0, 7, 10}, {5, -1, 20}});
    // KnotAt gives handles in the same space as the position, so the position is subtracted to get
    // an offset that can be compared before and after.
    glm::vec3 handleBefore = hilly.KnotAt(1).handleOut - hilly.KnotAt(1).position;
    EXPECT_EQ(hilly.gameObject().AddComponent<LockY>().Lock(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hilly.EndPointPosition(i).y, 2.0f) << i;
    EXPECT_FLOAT_EQ(hilly.EndPointPosition(2).x, 5.0f);
    glm::vec3 handleAfter = hilly.KnotAt(1).handleOut - hilly.KnotAt(1).position;
    EXPECT_TRUE(glm::all(glm::epsilonEqual(handleBefore, handleAfter, 1e-5f)));  // handles move with their point
}

TEST_F(ToolsTest, ClearRemovesChildrenAtOnceAndIsHarmlessWithoutThem) {
    auto& box = SceneManager::Instance().Create("Box");
    auto& filler = box.AddComponent<RandomizatorFiller>();
    // The first call runs on a box with no children and must simply return.
    filler.Clear();
    for (int i = 0; i < 3; ++i) SceneManager::Instance().Create("Tree", &box.transform());
    filler.Clear();
    // No frame passes between Clear and this check, so the children have to be gone when the call
    // returns, not at the end of a frame.
    EXPECT_EQ(box.transform().childCount(), 0);
    EXPECT_EQ(SceneManager::Instance().Find("Tree"), nullptr);
}

TEST_F(ToolsTest, FillPlanIsRepeatableForASeedAndStaysInTheBox) {
    auto& filler = SceneManager::Instance().Create("Box").AddComponent<RandomizatorFiller>();
    filler.Size = {10, 2, 6};
    filler.StepX = 2;
    filler.StepZ = 3;
    filler.Prefabs = {Engine::TemplateRef{"a.json"}, Engine::TemplateRef{"b.json"}};
    auto plan = filler.PlanFill(42);
    ASSERT_EQ(plan.size(), 10u);  // 5 columns x 2 rows
    // Positions are relative to the middle of the box, so the limits are half of Size: 10 / 2 = 5
    // and 6 / 2 = 3. The prefab field is an index into the two Prefabs.
    for (const auto& p : plan) {
        EXPECT_LE(std::abs(p.localPosition.x), 5.0f);
        EXPECT_LE(std::abs(p.localPosition.z), 3.0f);
        EXPECT_LT(p.prefab, 2u);
    }
    // Planning again on the same filler gives the same spot, so no random state may carry over
    // from one call to the next.
    EXPECT_EQ(filler.PlanFill(42)[3].localPosition, plan[3].localPosition);
    EXPECT_NE(filler.PlanFill(43)[3].localPosition, plan[3].localPosition);
}

TEST_F(ToolsTest, ZeroRotationKeepsAnObjectLevelUnderATurningParent) {
    auto& parent = SceneManager::Instance().Create("Parent");
    auto& child = SceneManager::Instance().Create("Sign", &parent.transform());
    child.AddComponent<ZeroRotation>();
    for (float angle : {30.0f, 75.0f, -120.0f}) {
        parent.transform().SetLocalEulerAngles({angle, angle * 0.5f, 10.0f});
        // No frame loop runs here, so Update is called by hand after each turn of the parent.
        child.GetComponent<ZeroRotation>()->Update();
        glm::quat world = child.transform().rotation();
        // A quaternion and its negative are the same rotation, so the absolute dot product with
        // the identity (w first) is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(world, glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f) << angle;
    }
}

// Adds a throwaway asset root to the scene clean-up and gathers what the commands print in out_.
// The context holds a pointer to out_, which is declared first and so outlives it.
class LevelCommandsTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        InstallGame();
        // The process id keeps test programs that run side by side out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("skyvane-level-" + std::to_string(::getpid()));
        // Write opens files but creates no folders, so "scenes" has to exist beforehand.
        std::filesystem::create_directories(root_ / "scenes");
        context_.assets = root_.string();
        context_.out = &out_;
    }
    void TearDown() override {
        ToolsTest::TearDown();
        std::filesystem::remove_all(root_);
        // The asset root is static state, so it is put back for tests that load from the default
        // one.
        Engine::Assets::SetRoot(Engine::Assets::DefaultRoot());
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // command reads it.
    void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "scenes" / name) << text; }
    nlohmann::ordered_json Read(const std::string& name) {
        std::ifstream in(root_ / "scenes" / name);
        return nlohmann::ordered_json::parse(in);
    }
    std::filesystem::path root_;
    std::ostringstream out_;
    LevelTool::Context context_;
};

TEST_F(LevelCommandsTest, LockYWritesBackOnlyTheLevelledPositions) {
    // A sets the height to 4. B at 9 is the one point to level, and C is already at 4.
    Write("L.json", R"({"objects":[{"name":"Sky","tag":"Untagged","comment":"keep me"},
      {"id":"path","name":"Path","position":[0,1,0],"components":[{"type":"BezierSpline","loop":false}],"children":[
        {"name":"A","position":[0,4,0]},{"name":"B","position":[0,9,10]},{"name":"C","position":[3,4,20]}]}]})");
    EXPECT_EQ(LevelTool::LockYCommand(context_, {"L", "Path"}), 0);
    auto json = Read("L.json");
    // The command has to keep a key that means nothing to the scene, so it must not drop what it
    // does not know when it writes the file.
    EXPECT_EQ(json["objects"][0]["comment"], "keep me");
    // The JSON library compares whole and floating numbers by value, so this checks the
    // coordinates and not how they are spelled in the file.
    EXPECT_EQ(json["objects"][1]["children"][1]["position"], nlohmann::ordered_json::parse("[0.0,4.0,10.0]"));
    EXPECT_EQ(json["objects"][1]["children"][2]["position"], nlohmann::ordered_json::parse("[3,4,20]"));
    EXPECT_NE(out_.str().find("1 end point levelled"), std::string::npos) << out_.str();
}

TEST_F(LevelCommandsTest, ValidateNamesABrokenReference) {
    Write("Bad.json", R"({"objects":[{"name":"Data","components":[{"type":"SceneData","BezierSpline":{"ref":"gone"}}]}]})");
    EXPECT_EQ(LevelTool::Validate(context_, {"Bad"}), 1);
    // The message gives the file, then the JSON path down to the field with indices from 0, then
    // the reason.
    EXPECT_NE(out_.str().find("scenes/Bad.json: /objects/0/components/0/BezierSpline: no object with id \"gone\""),
              std::string::npos)
        << out_.str();
}

TEST_F(LevelCommandsTest, ValidateNamesAMissingGame) {
    Write("Empty.json", R"({"objects":[{"name":"Ground"}]})");
    EXPECT_EQ(LevelTool::Validate(context_, {"Empty"}), 1);
    EXPECT_NE(out_.str().find("expected one Game component, found 0"), std::string::npos) << out_.str();
}

TEST_F(LevelCommandsTest, BadArgumentsAreUsageErrors) {
    // Wrong arguments throw, unlike a scene with faulty content, for which Validate returns 1 and
    // prints a message.
    EXPECT_THROW(LevelTool::Info(context_, {}), LevelTool::UsageError);
    EXPECT_THROW(LevelTool::Info(context_, {"NoSuchScene"}), LevelTool::UsageError);
    EXPECT_THROW(LevelTool::LockYCommand(context_, {"../x"}), LevelTool::UsageError);
    EXPECT_THROW(LevelTool::Fill(context_, {"L", "Box", "--seed"}), LevelTool::UsageError);
}

}  // namespace
}  // namespace Skyvane
