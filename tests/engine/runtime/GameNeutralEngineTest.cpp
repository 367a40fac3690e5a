// The engine is one a different game could use: no file of engine/ names the game's own things (its birds, coins,
// eggs, boosters, collectibles, skins, wings or feathers) or includes the game. A word is the game's when it begins
// with one of those names; the general terms that do ("skinned mesh") are allowed, each listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace Skyvane::Engine {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kGameNames = {"bird", "coin", "egg", "booster", "collectible", "skin", "wing", "feather"};

// Words of graphics and physics that begin with a game name; in lower case.
const std::set<std::string> kGeneralWords = {
    "skin",      // a mesh's skin (the bone matrices that bend it), a character controller's skin width
    "skinned",   // a skinned mesh
    "skinning",  // the vertex shader's skinning
};

// Splits text into lower-case words: letters and digits, broken at underscores and at lower-to-upper case changes, so
// "skinOffset" gives "skin" and "Offset", "isKinematic" gives "is" and "Kinematic".
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        if (!std::isalnum(c)) {
            flush();
            continue;
        }
        if (std::isupper(c) && !word.empty() && std::islower(static_cast<unsigned char>(word.back()))) flush();
        word.push_back(static_cast<char>(std::tolower(c)));
    }
    flush();
    return words;
}

// "file:line: word" for every game name found in the files below root/folder.
std::vector<std::string> GameNamesIn(const fs::path& root, const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::string line;
        const std::string file = fs::relative(entry.path(), root).string();
        for (int number = 1; std::getline(in, line); ++number) {
            if (line.find("#include \"game/") != std::string::npos) found.push_back(file + ":" + std::to_string(number) + ": includes the game");
            for (const std::string& word : Words(line)) {
                if (kGeneralWords.count(word)) continue;
                for (const std::string& name : kGameNames)
                    if (word.rfind(name, 0) == 0) found.push_back(file + ":" + std::to_string(number) + ": " + word);
            }
        }
    }
    return found;
}

TEST(GameNeutralEngineTest, WordsBreakAtCaseChangesAndUnderscores) {
    EXPECT_EQ(Words("skinOffset = isKinematic; // MeshBuilder::Bird(c) bird_3"),
              (std::vector<std::string>{"skin", "offset", "is", "kinematic", "mesh", "builder", "bird", "c", "bird", "3"}));
}

TEST(GameNeutralEngineTest, FindsGameNamesAndGameIncludesButNotGeneralTerms) {
    const fs::path root = fs::temp_directory_path() / ("game-names-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root / "engine/anim");
    std::ofstream(root / "engine/anim/Pose.hpp") << "// A skinned mesh, its skin, kinematic bodies, drawing order.\n"
                                                   "#include \"game/core/Game.hpp\"\n"
                                                   "class BirdPose; int eggTimer; // coins\n";
    EXPECT_EQ(GameNamesIn(root, "engine"),
              (std::vector<std::string>{"engine/anim/Pose.hpp:2: includes the game",
                                        "engine/anim/Pose.hpp:3: bird", "engine/anim/Pose.hpp:3: egg",
                                        "engine/anim/Pose.hpp:3: coins"}));
    fs::remove_all(root);
}

TEST(GameNeutralEngineTest, TheEngineNamesNothingOfTheGame) {
    const fs::path root = fs::path(SKYVANE_SOURCE_DIR);
    ASSERT_TRUE(fs::is_directory(root / "engine"));
    std::string report;
    for (const std::string& line : GameNamesIn(root, "engine")) report += "\n  " + line;
    EXPECT_TRUE(report.empty()) << "game names in engine/ (move the code to game/, or name it generally):" << report;
}

}  // namespace
}  // namespace Skyvane::Engine
