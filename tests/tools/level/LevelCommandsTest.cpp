// The level tool's commands on small scene files of their own: lock-y writes back only what it moved, validate
// names what is wrong, and bad arguments are usage errors.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/GameSetup.hpp"
#include "tools/level/LevelCommands.hpp"

namespace Skyvane {
namespace {

// Gives each test a scenes folder of its own and a context whose output is caught in _out, so a
// test can check the exit code, the printed text and the file left on disk.
class LevelCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallGame();
        // The process id keeps test programs running at the same time apart; tests within one
        // process reuse the path in turn, since TearDown removes it.
        _root = std::filesystem::temp_directory_path() / ("skyvane-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(_root / "scenes");
        _context.assets = _root.string();
        _context.out = &_out;
    }
    void TearDown() override { std::filesystem::remove_all(_root); }
    void Write(const std::string& name, const std::string& text) { std::ofstream(_root / "scenes" / name) << text; }
    nlohmann::ordered_json Read(const std::string& name) {
        std::ifstream in(_root / "scenes" / name);
        return nlohmann::ordered_json::parse(in);
    }
    std::filesystem::path _root;
    std::ostringstream _out;
    LevelTool::Context _context;
};

TEST_F(LevelCommandsTest, LockYWritesBackOnlyTheLevelledPositions) {
    // A sets the height, 4. B at 9 has to come down to it, while C is at 4 already, so exactly one
    // end point counts as levelled.
    Write("L.json", R"({"objects":[{"name":"Sky","tag":"Untagged","comment":"keep me"},
      {"id":"path","name":"Path","position":[0,1,0],"components":[{"type":"BezierSpline","loop":false}],"children":[
        {"name":"A","position":[0,4,0]},{"name":"B","position":[0,9,10]},{"name":"C","position":[3,4,20]}]}]})");
    EXPECT_EQ(LevelTool::LockYCommand(_context, {"L", "Path"}), 0);
    auto json = Read("L.json");
    EXPECT_EQ(json["objects"][0]["comment"], "keep me");
    // The JSON library compares numbers by value, so 4 and 4.0 are equal here and in the next
    // check.
    EXPECT_EQ(json["objects"][1]["children"][1]["position"], nlohmann::ordered_json::parse("[0.0,4.0,10.0]"));
    EXPECT_EQ(json["objects"][1]["children"][2]["position"], nlohmann::ordered_json::parse("[3,4,20]"));
    EXPECT_NE(_out.str().find("1 end point levelled"), std::string::npos) << _out.str();
}

TEST_F(LevelCommandsTest, ValidateNamesABrokenReference) {
    Write("Bad.json", R"({"objects":[{"name":"Data","components":[{"type":"SceneData","BezierSpline":{"ref":"gone"}}]}]})");
    // A broken scene is a result, not a usage error: Validate prints the problem and returns 1.
    EXPECT_EQ(LevelTool::Validate(_context, {"Bad"}), 1);
    EXPECT_NE(_out.str().find("scenes/Bad.json: /objects/0/components/0/BezierSpline: no object with id \"gone\""),
              std::string::npos)
        << _out.str();
}

TEST_F(LevelCommandsTest, ValidateNamesAMissingGame) {
    // The references are fine here, but nothing in the scene carries a Game.
    Write("Empty.json", R"({"objects":[{"name":"Ground"}]})");
    EXPECT_EQ(LevelTool::Validate(_context, {"Empty"}), 1);
    EXPECT_NE(_out.str().find("expected one Game component, found 0"), std::string::npos) << _out.str();
}

TEST_F(LevelCommandsTest, BadArgumentsAreUsageErrors) {
    EXPECT_THROW(LevelTool::Info(_context, {}), LevelTool::UsageError);
    // The name is well formed, so it gets as far as the lookup in the assets folder and fails
    // there.
    EXPECT_THROW(LevelTool::Info(_context, {"NoSuchScene"}), LevelTool::UsageError);
    EXPECT_THROW(LevelTool::LockYCommand(_context, {"../x"}), LevelTool::UsageError);
    // The option is the last word and has no value, so Fill throws while reading its arguments,
    // before it looks for the scene L, which this test never writes.
    EXPECT_THROW(LevelTool::Fill(_context, {"L", "Box", "--seed"}), LevelTool::UsageError);
}

}  // namespace
}  // namespace Skyvane
