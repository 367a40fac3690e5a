// The headless program as a player's machine meets it: bad options, content it cannot run, stored values it cannot
// use. Each case runs the real program; it must end in time with the exit code and message a person can act on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.hpp"

namespace Skyvane::Testing {
namespace {
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are, which the comparison of the kept copy with the original
// text relies on. A file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// on disk before a program is started to read it.
void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

class ProgramInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders. Clearing the folder first removes leftovers from an earlier process
        // that had the same id.
        work = fs::temp_directory_path() / ("skyvane-program-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work / "data");
    }
    void TearDown() override { fs::remove_all(work); }
    // A copy of the shipped assets that a case may spoil.
    fs::path Assets() {
        // The copy is made only when the folder is absent, so later calls return the same,
        // possibly spoiled, files. Delete the folder to get fresh ones.
        const fs::path copy = work / "assets";
        if (!fs::exists(copy)) fs::copy(fs::path(SKYVANE_SOURCE_DIR) / "assets", copy, fs::copy_options::recursive);
        return copy;
    }
    // Adds the case's own data folder to the options, so stored values can be planted there before
    // a run and read back after it.
    ProgramRun Play(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (work / "data").string()});
        return ProgramRun::Run(args, work.string());
    }
    fs::path work;
};

TEST_F(ProgramInputTest, BadOptionsExitTwoAndSayWhy) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // 4294967360 is 2 to the power 32 plus 64, so cutting it to 32 bits would leave a plausible
    // width of 64; it must be refused instead. In the third case the height is out of range.
    const Case cases[] = {
        {{"--input", "/tmp"}, "input script /tmp is a folder, not a file"},
        {{"--size", "4294967360x100"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x99999"}, "--size needs WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = Play(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[1] << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
    }
}

TEST_F(ProgramInputTest, ContentTheGameCannotRunEndsWithExitTwoInsteadOfHanging) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& assets)> spoil;
        std::string message;
    };
    const Case cases[] = {
        {"empty quotes file", [](const fs::path& a) { WriteAll(a / "text/quotes.txt", "\n\n"); },
         "the loading screen has no quotes"},
        {"no levels",
         [](const fs::path& a) {
             nlohmann::json config = nlohmann::json::parse(ReadAll(a / "config/Configuration.json"));
             // Searches depth first and empties the first "Levels" it meets; returning true stops
             // the search at every level above. It is a std::function because the lambda has to
             // call itself.
             std::function<bool(nlohmann::json&)> clear = [&](nlohmann::json& node) {
                 if (node.is_object() && node.contains("Levels")) return (node["Levels"] = nlohmann::json::array(), true);
                 for (auto& child : node) if (child.is_structured() && clear(child)) return true;
                 return false;
             };
             // Fails the case if the configuration has no "Levels" to empty. A fatal assertion
             // returns from the enclosing function, so this lambda has to return void.
             ASSERT_TRUE(clear(config));
             WriteAll(a / "config/Configuration.json", config.dump());
         },
         "Configuration.Levels is empty"},
        {"garbage skin", [](const fs::path& a) { WriteAll(a / "birds/Bird0.json", "garbage{"); },
         "cannot spawn skin 0 for the player: birds/Bird0.json"},
    };
    for (const Case& c : cases) {
        // Must come before Assets(), which keeps an existing copy; otherwise the damage of one
        // case would carry over into the next.
        fs::remove_all(work / "assets");
        c.spoil(Assets());
        const ProgramRun run = Play({"--assets", (work / "assets").string(), "--autopilot", "--frames", "3000"});
        EXPECT_FALSE(run.timedOut) << c.what;
        EXPECT_EQ(run.exitCode, 2) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find("skyvane: cannot go on: "), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.what << "\n" << run.output;
        EXPECT_TRUE(run.Lines("state", "Fly").empty()) << c.what << ": no race may start";
    }
}

TEST_F(ProgramInputTest, StoredValuesTheGameCannotUseAreReplacedAndTheOriginalKept) {
    // The level is the largest 32-bit int, so adding one for a win would overflow. The skin list
    // mixes text, empty entries, a negative number, one too large for 32 bits, and 7 twice; only 7
    // is usable.
    const std::string original =
        R"({"Level":{"int":2147483647},"Bird":{"int":99},"Skins":{"string":"x;;-5;99999999999;7;7;"},)"
        R"("Quote":{"int":-3}})";
    WriteAll(work / "data/prefs.json", original);
    // Long enough for the pilot to win the first race and start the next.
    const ProgramRun run = Play({"--autopilot", "--frames", "4000"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    for (const char* key : {"\"Bird\" = 99", "\"Skins\" = \"x;;-5;99999999999;7;7;\"", "\"Quote\" = -3"})
        EXPECT_NE(run.output.find(std::string("stored ") + key), std::string::npos) << key << "\n" << run.output;
    // Every race has the player's bird, on an owned skin, and the bots' skins are owned ones.
    const auto spawns = run.Lines("spawn");
    ASSERT_FALSE(run.Lines("state", "Win").empty()) << run.output;
    int players = 0;
    for (const auto& spawn : spawns) {
        // The bool adds 0 or 1, so this counts the birds spawned for the player: at least one for
        // each of the two races.
        players += spawn["player"].get<bool>();
        EXPECT_TRUE(spawn["skin"] == 7 || spawn["skin"] == 0 || spawn["skin"] == 1 || spawn["skin"] == 2) << spawn;
    }
    EXPECT_GE(players, 2);
    EXPECT_EQ(run.Lines("state", "Fly").size(), 2u);

    const nlohmann::json stored = nlohmann::json::parse(ReadAll(work / "data/prefs.json"));
    EXPECT_EQ(stored["Level"]["int"], 2147483647) << "the level number never wraps to negative";
    // Skin 99 gives way to 7, the one usable entry of the stored list; that list keeps 7 once,
    // followed by 0, 1 and 2.
    EXPECT_EQ(stored["Bird"]["int"], 7);
    EXPECT_EQ(stored["Skins"]["string"], "7;0;1;2;");
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(work / "data")) {
        // Exactly one copy may exist, equal to the planted text byte for byte, however often the
        // program saved during the run.
        if (!entry.path().filename().string().starts_with("prefs.json.unusable-")) continue;
        ++copies;
        EXPECT_EQ(ReadAll(entry.path()), original);
    }
    EXPECT_EQ(copies, 1);
}

}  // namespace
}  // namespace Skyvane::Testing
