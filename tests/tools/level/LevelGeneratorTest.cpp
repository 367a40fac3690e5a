// The level generator: the same recipe always gives the same file; lengths and gates grow with the level index;
// every gate leaves exactly the band of heights it promises; the boosters land in the clearings kept for them;
// the level tool's generate command writes a level that validates; every shipped level is what its recipe makes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/scene/SceneManager.hpp"
#include "game/core/Game.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/services/Autopilot.hpp"
#include "tools/level/LevelCommands.hpp"
#include "tools/level/LevelGenerator.hpp"
#include "tools/level/LevelJson.hpp"
#include "tools/level/LevelValidation.hpp"
#include "game/ui/BoosterView.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

namespace fs = std::filesystem;
using LevelTool::GeneratedLevel;
using LevelTool::LevelGate;
using LevelTool::LevelGenerator;
using LevelTool::LevelRecipe;

// An assets folder of its own: the shipped assets linked in, with an empty scenes folder to write levels to.
class ScratchAssets {
public:
    ScratchAssets() {
        root = fs::temp_directory_path() / ("skyvane-levels-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::create_directories(root / "scenes");
        for (const auto& entry : fs::directory_iterator(fs::path(SKYVANE_SOURCE_DIR) / "assets"))
            if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    }
    ~ScratchAssets() { fs::remove_all(root); }
    // Writes the level as scenes/<name>.json and makes this folder the asset root.
    std::string Write(const GeneratedLevel& level, const std::string& name) {
        std::ofstream(root / "scenes" / (name + ".json")) << LevelTool::LevelJson::Pretty(level.scene);
        Engine::Assets::SetRoot(root);
        Engine::Assets::ClearCache();
        return "scenes/" + name + ".json";
    }
    fs::path root;

private:
    static inline int counter = 0;
};

class LevelGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { FreshEngine(); }
};

TEST_F(LevelGeneratorTest, TheSameRecipeGivesTheSameLevelAndAnotherSeedAnother) {
    const LevelRecipe recipe{1, 2, 77};
    const std::string first = LevelGenerator::Generate(recipe).scene.dump();
    EXPECT_EQ(LevelGenerator::Generate(recipe).scene.dump(), first);
    EXPECT_NE(LevelGenerator::Generate({1, 2, 78}).scene.dump(), first);
    EXPECT_THROW(LevelGenerator::Generate({2, 0, 1}), std::invalid_argument);
    EXPECT_THROW(LevelGenerator::Generate({0, -1, 1}), std::invalid_argument);
}

// A shipped level that says it was made by the generator is byte for byte what the generator makes from the
// recipe it names: the generator's code can be moved and reworked without the shipped levels drifting from it,
// and a change that alters them shows here until they are regenerated (or, edited by hand, no longer say so).
TEST_F(LevelGeneratorTest, EveryShippedLevelIsWhatItsRecipeGenerates) {
    const fs::path assets = fs::path(SKYVANE_SOURCE_DIR) / "assets";
    std::ifstream configFile(assets / "config" / "Configuration.json");
    const auto levels = nlohmann::json::parse(configFile).at("Levels");
    ASSERT_FALSE(levels.empty());
    int checked = 0;
    for (const auto& name : levels) {
        const fs::path file = assets / "scenes" / (name.get<std::string>() + ".json");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string comment = nlohmann::json::parse(text).value("comment", "");
        LevelRecipe recipe;
        if (std::sscanf(comment.c_str(), "Made by skyvane-level generate --world %d --index %d --seed %u", &recipe.world,
                        &recipe.index, &recipe.seed) != 3)
            continue;
        ++checked;
        EXPECT_TRUE(LevelTool::LevelJson::Pretty(LevelGenerator::Generate(recipe).scene) == text)
            << file << " differs from what \"" << comment.substr(8) << "\" writes: regenerate it";
    }
    EXPECT_GT(checked, 0) << "no shipped level says how it was made";
}

TEST_F(LevelGeneratorTest, LevelsGrowLongerAndAskMoreWithTheirIndex) {
    for (int world = 0; world < LevelGenerator::WorldCount; ++world) {
        float length = 0.0f;
        size_t firstGates = 0, lastGates = 0;
        for (int index = 0; index < 5; ++index) {
            SCOPED_TRACE("world " + std::to_string(world) + " index " + std::to_string(index));
            const auto summary = LevelGenerator::Generate({world, index, LevelGenerator::DefaultSeed(world, index)}).summary;
            EXPECT_GT(summary.pathLength, length);
            length = summary.pathLength;
            EXPECT_GE(summary.flightSeconds, 30.0f);
            EXPECT_LE(summary.flightSeconds, 60.0f);
            EXPECT_GE(summary.collectibles, 5);
            EXPECT_LE(summary.collectibles, 15);
            int climbs = 0, dives = 0;
            for (const LevelGate& g : summary.gates) {
                EXPECT_GE(g.high - g.low, 4.5f - 1e-3f);
                climbs += g.kind != LevelGate::Kind::Dive;
                dives += g.kind != LevelGate::Kind::Climb;
            }
            EXPECT_GT(climbs, 0);
            EXPECT_GT(dives, 0);
            (index == 0 ? firstGates : lastGates) = summary.gates.size();
        }
        EXPECT_GT(lastGates, 2 * firstGates);
    }
}

// Loads a generated level and checks each gate with the ray casts the autopilot uses: nothing deadly inside
// the promised band (widened by the bird's radius), and the gate's obstacle right at its edge.
void CheckGates(const LevelRecipe& recipe) {
    SCOPED_TRACE("world " + std::to_string(recipe.world) + " index " + std::to_string(recipe.index));
    ScratchAssets assets;
    const GeneratedLevel level = LevelGenerator::Generate(recipe);
    const std::string file = assets.Write(level, "Generated");
    Engine::SceneManager::Instance().Clear();
    Engine::SceneLoader::LoadSceneFile(file);
    Game* game = Engine::SceneManager::Instance().FindObjectsOfType<Game>().front();
    SceneData& data = *game->SceneData;
    const std::vector<glm::vec3> points = data.BezierSpline->SamplePoints(0.0f, 1.0f, 2000.0f);
    std::vector<float> along(1, 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along.push_back(along.back() + glm::distance(points[i - 1], points[i]));

    const float radius = 0.45f;
    for (const LevelGate& gate : level.summary.gates) {
        SCOPED_TRACE("gate at " + std::to_string(gate.distance));
        float nearestBelow = -1e9f, nearestAbove = 1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            if (std::fabs(along[i] - gate.distance) > 1.0f) continue;
            std::vector<HeightSpan> spans;
            Autopilot::MeasureDeadly(points[i], "Death", spans);
            for (const HeightSpan& s : spans) {
                EXPECT_FALSE(s.high > gate.low - radius && s.low < gate.high + radius)
                    << "deadly from " << s.low << " to " << s.high << " in the band " << gate.low << " .. " << gate.high;
                if (s.high <= gate.low) nearestBelow = std::max(nearestBelow, s.high);
                if (s.low >= gate.high) nearestAbove = std::min(nearestAbove, s.low);
            }
        }
        // The obstacle reaches its edge of the band somewhere over its width; over this metre of path it may
        // stop a little short (a rock's highest point can lie just beyond it), never closer.
        if (gate.kind != LevelGate::Kind::Dive) {
            EXPECT_LE(nearestBelow, gate.low - 1.25f + 0.35f);
            EXPECT_GE(nearestBelow, gate.low - 1.25f - 0.6f);
        }
        if (gate.kind != LevelGate::Kind::Climb) {
            EXPECT_GE(nearestAbove, gate.high + 1.25f - 0.35f);
            EXPECT_LE(nearestAbove, gate.high + 1.25f + 0.6f);
        }
    }

    // The race puts its three boosters at the first candidate of each stretch: the clearings are free.
    auto configuration = Engine::Assets::Load<Configuration>("config/Configuration.json");
    auto boosters = ItemHelper::GenerateBoosters(configuration->BoosterPrefab, 3, 0.1f, 0.05f, data);
    ASSERT_EQ(boosters.size(), 3u);
    EXPECT_FLOAT_EQ(boosters[0].second, 0.125f);
    EXPECT_NEAR(boosters[1].second, 0.3916667f, 1e-5f);
    EXPECT_NEAR(boosters[2].second, 0.6583333f, 1e-5f);
    Engine::SceneManager::Instance().Clear();
}

TEST_F(LevelGeneratorTest, GatesLeaveTheirBandFreeAndBoostersGetTheClearings) {
    CheckGates({0, 4, 31});  // meadows: rock stacks, arches and both together
    CheckGates({1, 4, 32});  // canyon: pillars, bridges and arches
}

TEST_F(LevelGeneratorTest, ValidationFindsAWallWithNoWayThrough) {
    ScratchAssets assets;
    GeneratedLevel level = LevelGenerator::Generate({0, 0, 5});
    Engine::SceneLoader::LoadSceneFile(assets.Write(level, "Open"));
    EXPECT_EQ(LevelValidation::FirstProblem("scenes/Open.json"), "");
    Engine::SceneManager::Instance().Clear();

    // A cliff across the whole way, from below the ground to far above the ceiling. Every generated path starts
    // at (0, -1.5, 20) heading along +Z, so it meets the cliff within its first sixty units.
    nlohmann::ordered_json wall = {{"name", "Cliff"}, {"tag", "Death"}, {"position", {0, 0, 60}},
                                   {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {300, 80, 4}}}}}};
    level.scene["objects"].push_back(wall);
    Engine::SceneLoader::LoadSceneFile(assets.Write(level, "Walled"));
    const std::string problem = LevelValidation::FirstProblem("scenes/Walled.json");
    EXPECT_NE(problem.find("Flight Path: a bird flying it hits something deadly at distance"), std::string::npos) << problem;
}

// A wall across the bots' line that a player can fly over: the dry flight gets past, the race names the bot, what
// it hit and when.
TEST_F(LevelGeneratorTest, ValidationNamesABotThatCannotFinish) {
    ScratchAssets assets;
    GeneratedLevel level = LevelGenerator::Generate({0, 0, 5});
    // The path starts at (0, -1.5, 20) along +Z; twenty-five units on, the bots are still within two units of
    // that height, and the ceiling leaves a player room above.
    nlohmann::ordered_json wall = {{"name", "Low Wall"}, {"tag", "Death"}, {"position", {0, -1.5, 45}},
                                   {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {300, 6, 1}}}}}};
    level.scene["objects"].push_back(wall);
    const std::string file = assets.Write(level, "BotWall");
    Engine::SceneLoader::LoadSceneFile(file);
    EXPECT_EQ(LevelValidation::FirstProblem(file), "");
    Engine::SceneManager::Instance().Clear();
    const std::string problem = LevelValidation::RaceProblem(file, {60}, 1);
    EXPECT_NE(problem.find("scenes/BotWall.json: bot"), std::string::npos) << problem;
    EXPECT_NE(problem.find(" hits Low Wall at "), std::string::npos) << problem;
    EXPECT_NE(problem.find("(60 fps, seed 1)"), std::string::npos) << problem;
}

TEST_F(LevelGeneratorTest, TheGenerateCommandWritesALevelThatValidates) {
    ScratchAssets assets;
    std::ostringstream out;
    LevelTool::Context context;
    context.assets = assets.root.string();
    context.out = &out;
    EXPECT_EQ(LevelTool::Generate(context, {"--world", "1", "--index", "0", "--seed", "5", "--out", "Level11"}), 0);
    EXPECT_TRUE(fs::exists(assets.root / "scenes" / "Level11.json"));
    EXPECT_NE(out.str().find("canyon level 1 (seed 5)"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scenes/Level11.json: ok"), std::string::npos) << out.str();
    // A level is never replaced by accident.
    EXPECT_THROW(LevelTool::Generate(context, {"--world", "1", "--index", "0", "--out", "Level11"}), LevelTool::UsageError);
    EXPECT_EQ(LevelTool::Generate(context, {"--world", "1", "--index", "0", "--out", "Level11", "--force"}), 0);

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    for (const Bad& bad : {Bad{{"--world", "0"}, "--index"}, Bad{{"--world", "7", "--index", "0"}, "canyon"},
                           Bad{{"--world", "0", "--index", "x"}, "whole number"},
                           Bad{{"--world", "0", "--index", "1", "--out", "../elsewhere"}, "scene name"},
                           Bad{{"--world", "0", "--index", "1", "--colour"}, "unexpected"}}) {
        try {
            LevelTool::Generate(context, bad.args);
            ADD_FAILURE() << "accepted " << bad.args.back();
        } catch (const LevelTool::UsageError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace Skyvane::Testing
