// The whole game played by the autopilot from the boot scene through every shipped level, at 30, 60 and 120
// frames a second, is recorded as a race trace and compared line by line with the trace kept in
// tests/game/content/race_traces/: every trace line the game writes (scenes, states, spawns, analytics, the
// pilot's taps), where every bird and the camera are twice a second, a hash of their exact poses in every frame
// in between, and where the boosters were placed. A change that should leave the game as it plays (a faster
// frame, a tidier loop) must keep these traces to the bit; a change to a level or a rule regenerates them with
// scripts/update-race-traces, and the diff shows what changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/camera/CameraBrain.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/BoosterView.hpp"
#include "tests/game/content/GameRun.hpp"

namespace Skyvane::Testing {
namespace {

namespace fs = std::filesystem;

const fs::path TraceFolder = fs::path(SKYVANE_SOURCE_DIR) / "tests/game/content/race_traces";

bool Updating() {
    const char* update = std::getenv("SKYVANE_UPDATE_RACE_TRACES");
    return update && std::strcmp(update, "1") == 0;
}

// FNV-1a over the exact bits of the numbers fed to it.
struct PoseHash {
    uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
    void Add(const glm::vec3& v) {
        for (int i = 0; i < 3; ++i) Add(v[i]);
    }
    void Add(const glm::quat& q) {
        for (int i = 0; i < 4; ++i) Add(q[i]);
    }
    std::string Text() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }
};

nlohmann::ordered_json Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Records one play-through: the game's own trace lines as they come, and the poses of what the player sees.
class RaceRecorder {
public:
    explicit RaceRecorder(int fps) : _fps(fps) {}

    void Sample(long long frame, std::vector<nlohmann::ordered_json>& out) {
        const auto birds = Engine::SceneManager::Instance().FindObjectsOfType<BirdView>(true);
        if (birds.empty()) return;
        nlohmann::ordered_json where = nlohmann::ordered_json::array();
        for (BirdView* bird : birds) {
            const Engine::Transform& t = bird->gameObject().transform();
            _hash.Add(t.position());
            _hash.Add(t.rotation());
            if (const auto* avatar = bird->birdAvatar.get()) _hash.Add(avatar->transform().rotation());
            where.push_back({{"name", bird->gameObject().name()},
                             {"active", bird->gameObject().activeInHierarchy()},
                             {"at", Vec(t.position())}});
        }
        glm::vec3 camera(0.0f);
        if (auto* brain = Engine::SceneManager::Instance().FindObjectOfType<Engine::CameraBrain>(); brain && brain->HasOutput()) {
            camera = brain->Output().position;
            _hash.Add(brain->Output().position);
            _hash.Add(brain->Output().rotation);
            _hash.Add(brain->Output().fieldOfView);
        }
        SampleBoosters(out);
        if (frame % (_fps / 2) != 0) return;
        nlohmann::ordered_json line = nlohmann::ordered_json::object();
        line["frame"] = frame;
        line["type"] = "poses";
        line["birds"] = std::move(where);
        line["camera"] = Vec(camera);
        line["hash"] = _hash.Text();
        out.push_back(std::move(line));
    }

    // Each level's hashes start afresh, so a difference shows in the level where it happens.
    void NewLevel() { _hash = PoseHash{}; }

private:
    void SampleBoosters(std::vector<nlohmann::ordered_json>& out) {
        nlohmann::ordered_json at = nlohmann::ordered_json::array();
        for (BoosterView* booster : Engine::SceneManager::Instance().FindObjectsOfType<BoosterView>(true))
            at.push_back(Vec(booster->gameObject().transform().position()));
        if (at == _boosters) return;
        _boosters = at;
        out.push_back({{"frame", Engine::Time::frameCount()}, {"type", "boosters"}, {"at", std::move(at)}});
    }

    int _fps;
    PoseHash _hash;
    nlohmann::ordered_json _boosters = nlohmann::ordered_json::array();
};

// Plays the game from the boot scene until two seconds after the last level's finish, returning the trace of
// each level by name (the boot scene's lines go with the first level). Errors logged on the way fail the test.
std::map<std::string, std::vector<std::string>> PlayThrough(int fps) {
    const float dt = 1.0f / static_cast<float>(fps);
    RaceRandom::Seed(20261224);
    GameRun run;
    RaceRecorder recorder(fps);
    const std::vector<std::string> levels = ShippedLevels();
    std::map<std::string, std::vector<std::string>> traces;
    std::vector<nlohmann::ordered_json> pending;
    std::string level = levels.empty() ? "" : levels.front();
    size_t finished = 0;
    long long stopAt = -1, levelFrom = 0;
    run.Start("Boot");
    while (stopAt < 0 || run.frame() < stopAt) {
        const size_t seen = run.trace.size();
        run.Frame(dt);
        for (size_t i = seen; i < run.trace.size(); ++i) pending.push_back(run.trace[i]);
        recorder.Sample(run.frame(), pending);
        for (const auto& line : pending) {
            const std::string type = line.value("type", "");
            EXPECT_NE(type, "error") << fps << " fps: " << line.dump();
            if (type == "scene") {
                const std::string name = line.value("name", "");
                if (name != "Boot") level = name, levelFrom = run.frame(), recorder.NewLevel();
            }
            traces[level].push_back(line.dump());
            if (type == "analytics" && line.value("name", "") == "level_finish" && ++finished == levels.size())
                stopAt = run.frame() + 2 * fps;
        }
        pending.clear();
        if (run.frame() - levelFrom > 150LL * fps) {
            ADD_FAILURE() << level << " at " << fps << " fps did not finish within 150 s of game time";
            break;
        }
    }
    return traces;
}

fs::path TraceFile(int fps, const std::string& level) {
    return TraceFolder / (std::to_string(fps) + "fps") / (level + ".jsonl");
}

class RaceTraceTest : public ::testing::TestWithParam<int> {};

TEST_P(RaceTraceTest, EveryShippedLevelPlaysAsRecorded) {
    // The bots' heights are drawn from their objects' instance ids, which never repeat within a process: only
    // the first play-through of a process meets the game as it starts. ctest runs each frame rate alone.
    static bool played = false;
    if (played) GTEST_SKIP() << "a race trace is recorded once per process: run one frame rate at a time";
    played = true;
    const int fps = GetParam();
    const auto traces = PlayThrough(fps);
    ASSERT_EQ(traces.size(), ShippedLevels().size()) << "levels played at " << fps << " fps";
    if (Updating()) {
        fs::remove_all(TraceFolder / (std::to_string(fps) + "fps"));
        fs::create_directories(TraceFolder / (std::to_string(fps) + "fps"));
        for (const auto& [level, lines] : traces) {
            std::ofstream file(TraceFile(fps, level));
            for (const auto& line : lines) file << line << '\n';
            ASSERT_TRUE(file.good()) << "cannot write " << TraceFile(fps, level);
        }
        return;
    }
    for (const auto& [level, lines] : traces) {
        std::ifstream file(TraceFile(fps, level));
        ASSERT_TRUE(file) << "no recorded trace " << TraceFile(fps, level) << " (scripts/update-race-traces makes it)";
        std::string expected;
        size_t number = 0;
        for (; number < lines.size(); ++number) {
            if (!std::getline(file, expected)) {
                ADD_FAILURE() << level << " at " << fps << " fps goes on past its recorded trace, from line "
                              << number + 1 << ": " << lines[number];
                break;
            }
            if (expected != lines[number]) {
                ADD_FAILURE() << level << " at " << fps << " fps differs from " << TraceFile(fps, level) << " at line "
                              << number + 1 << "\n  recorded: " << expected << "\n  played:   " << lines[number];
                break;
            }
        }
        if (number == lines.size() && std::getline(file, expected))
            ADD_FAILURE() << level << " at " << fps << " fps ends before its recorded trace, which goes on with: "
                          << expected;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RaceTraceTest, ::testing::Values(30, 60, 120),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "fps"; });

}  // namespace
}  // namespace Skyvane::Testing
