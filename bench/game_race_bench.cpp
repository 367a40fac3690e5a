// The race frame of the first level, timed apart from whatever drives it, against the essential work of a frame.
//
// - EssentialWork: what a race frame cannot do without, on Level01's own physics world: for each of three birds
//   two spline points and a step along its sampled path, a sphere contact test, its root and four bones placed,
//   and the camera's look-at.
// - RaceFrame: the game's whole frame (every system, physics, cameras, UI events and layout, three birds in the
//   air) with the player's finger replayed from a script through the headless platform's own input path, as a
//   player's touches arrive. The script is the autopilot's flight of the level, recorded before timing starts,
//   so no planning is timed. Reports the median frame, heap allocations per steady frame (the C++ heap and
//   Bullet's) and essential_ratio: the median frame over EssentialWork's median, measured in the same run.
// - AutopilotFeed: the autopilot's own cost per frame of flight (its planner and ray casts), timed alone.
// - LevelStart: a warm load of Level01 until the first frame of BeforeFly.
// - BoosterPlacement/N: the three boosters of shipped level N placed as the race start places them.
#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>
#include <vector>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/GameSetup.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/ItemHelper.hpp"
#include "game/services/Autopilot.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/BoosterView.hpp"

// Every heap allocation of the process is counted: the C++ heap and Bullet's own allocator.
namespace {
std::atomic<long long> allocations{0};
void* CountedBulletAlloc(size_t size) {
    ++allocations;
    return std::malloc(size);
}
void CountedBulletFree(void* p) { std::free(p); }
void* CountedBulletAlignedAlloc(size_t size, int alignment) {
    ++allocations;
    return std::aligned_alloc(static_cast<size_t>(alignment), (size + static_cast<size_t>(alignment) - 1) /
                                                                  static_cast<size_t>(alignment) *
                                                                  static_cast<size_t>(alignment));
}
const bool bulletCounted = [] {
    btAlignedAllocSetCustom(CountedBulletAlloc, CountedBulletFree);
    btAlignedAllocSetCustomAligned(CountedBulletAlignedAlloc, CountedBulletFree);
    return true;
}();
}  // namespace
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace Skyvane;
using namespace Skyvane::Engine;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSteadyFrames = 1000;  // timed frames of one repetition, all in full flight

double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

double Seconds(Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); }

// The game in its headless back end, fresh for each benchmark.
struct Session {
    HeadlessPlatform platform;

    Session() {
        Log::SetSink([](Log::Level, const std::string&) {});
        Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
        Assets::SetRoot(SKYVANE_SOURCE_DIR "/assets");
        InstallGame();
        Runtime::Instance().SetPlatform(&platform);
        Time::SetRealtimeSource([] { return static_cast<float>(Time::time()); });
        Reset();
    }
    ~Session() {
        Runtime::Instance().SetPlatform(nullptr);
        Reset();
    }
    static void Reset() {
        SceneManager::Instance().Clear();
        Services::Clear();
        Tweens::Clear();
        Input::Reset();
        EventSystem::Reset();
    }
    // Every load meets the level as a new player does: no progress, no preferences.
    void Load(const std::string& level) {
        Reset();
        platform.fingers().ReleaseAll();  // no finger of an earlier run stays down
        Input::Reset();
        Preferences::SetStore(std::make_unique<MemoryPreferenceStore>());
        SceneLoader::LoadSceneFile("scenes/" + level + ".json");
    }
    void Frame() { Runtime::Instance().Frame(kDt); }
    long long frame() const { return static_cast<long long>(Time::frameCount()); }
    static std::optional<GameState> State() {
        auto data = Services::Get<GameData>();
        if (!data) return std::nullopt;
        return data->State;
    }
    static bool Flying() { return State() == GameState::Fly; }
};

// The autopilot's flight of a level as the touches it made, frame by frame from the load, to replay as a script.
struct RecordedFlight {
    InputScript touches;    // frames counted from the load
    long long flyFrom = 0;  // the first frame of Fly, counted from the load
    long long flyTo = 0;    // the last one
};

// While a flight is being recorded, the touches each frame begins with, as the game reads them.
RecordedFlight* recording = nullptr;
long long recordingFrom = 0;

void RecordTouches(float) {
    if (!recording) return;
    const long long frame = static_cast<long long>(Time::frameCount()) - recordingFrom;
    for (const Touch& touch : Input::touches())
        if (touch.phase != TouchPhase::Stationary)
            recording->touches.Add(ScriptedTouch{frame, touch.phase, touch.position, 0});
}

RecordedFlight RecordFlight(Session& game, const std::string& level) {
    static const bool hooked = [] {
        Runtime::Instance().AddHook(Runtime::Phase::Physics, "flight recorder", RecordTouches);
        return true;
    }();
    (void)hooked;
    RecordedFlight flight;
    auto pilot = std::make_shared<Autopilot>();
    game.Load(level);
    const long long loadedAt = game.frame();
    game.platform.SetInputHook([pilot](long long frame) { pilot->Feed(frame); });
    recording = &flight;
    recordingFrom = loadedAt;
    for (int i = 0; i < 20000; ++i) {
        game.Frame();
        const bool flying = Session::Flying();
        if (flying && flight.flyFrom == 0) flight.flyFrom = game.frame() - loadedAt;
        if (!flying && flight.flyFrom != 0) break;
        if (flying) flight.flyTo = game.frame() - loadedAt;
    }
    recording = nullptr;
    game.platform.SetInputHook(nullptr);
    return flight;
}

// Loads the level and replays the recorded touches through the platform until `frames` frames into the flight.
void ReplayUntil(Session& game, const std::string& level, const RecordedFlight& flight, long long framesIntoFlight) {
    game.Load(level);
    InputScript script;
    for (ScriptedTouch touch : flight.touches.touches()) {
        touch.frame += game.frame();
        script.Add(touch);
    }
    game.platform.SetScript(std::move(script));
    const long long until = game.frame() + flight.flyFrom + framesIntoFlight;
    while (game.frame() < until) game.Frame();
}

// ---- The essential work --------------------------------------------------------------------------------------

struct ContactCount : btCollisionWorld::ContactResultCallback {
    int contacts = 0;
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        ++contacts;
        return 0;
    }
};

// Level01's spline, its sampled path and its physics world, with three bird spheres to test against it.
struct EssentialScene {
    const BezierSpline* spline = nullptr;
    std::vector<glm::vec3> points;
    btSphereShape sphere{0.45f};
    btCollisionObject birds[3];
    float t[3] = {0.20f, 0.21f, 0.22f};
    int index[3] = {0, 0, 0};
    float travelled[3] = {0.0f, 0.0f, 0.0f};
    glm::quat bones[4];

    explicit EssentialScene(Session& game) {
        game.Load("Level01");
        game.Frame();  // colliders join the physics world
        for (Skyvane::Game* level : SceneManager::Instance().FindObjectsOfType<Skyvane::Game>())
            if (level->SceneData) spline = level->SceneData->BezierSpline.get();
        if (!spline) return;
        spline->SamplePoints(0.0f, 1.0f, 500.0f, points);
        for (int b = 0; b < 3; ++b) {
            birds[b].setCollisionShape(&sphere);
            index[b] = static_cast<int>(t[b] * static_cast<float>(points.size() - 1));
        }
        for (int k = 0; k < 4; ++k) bones[k] = glm::angleAxis(0.1f * static_cast<float>(k + 1), glm::vec3(1, 0, 0));
    }

    // One frame of it; returns something that depends on all of it.
    float Frame() {
        btDiscreteDynamicsWorld& world = PhysicsScene::Instance().world().nativeWorld();
        float sum = 0.0f;
        glm::vec3 lead(0.0f);
        for (int b = 0; b < 3; ++b) {
            t[b] = t[b] >= 0.9f ? 0.2f : t[b] + 1e-4f;
            const glm::vec3 at = spline->PointAt(t[b]);
            const glm::vec3 ahead = spline->PointAt(std::min(t[b] + 0.01f, 1.0f));
            // A step of a frame's flight along the polyline.
            travelled[b] += 10.0f * kDt;
            const size_t last = points.size() - 1;
            size_t i = static_cast<size_t>(index[b]);
            while (i + 1 < last && glm::distance(points[i], points[i + 1]) < travelled[b]) {
                travelled[b] -= glm::distance(points[i], points[i + 1]);
                ++i;
            }
            if (i + 1 >= last) i = 0;
            index[b] = static_cast<int>(i);
            const glm::vec3 onPath = points[i] + glm::normalize(points[i + 1] - points[i]) * travelled[b];
            // Its sphere against the level.
            birds[b].setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
            ContactCount contacts;
            world.contactTest(&birds[b], contacts);
            // Root and four bones.
            glm::quat rotation = Transform::LookRotation(ahead - at);
            glm::vec3 position = onPath;
            for (const glm::quat& bone : bones) {
                position += rotation * glm::vec3(0.0f, 0.0f, 0.2f);
                rotation = rotation * bone;
            }
            sum += position.x + rotation.w + static_cast<float>(contacts.contacts);
            if (b == 0) lead = at;
        }
        const glm::quat camera = Transform::LookRotation(lead - (lead + glm::vec3(0.0f, 2.0f, -6.0f)));
        return sum + camera.w;
    }
};

double essentialMedianSeconds = 0.0;  // EssentialWork's median frame in this run

double MeasureEssential(EssentialScene& scene, int frames, std::vector<double>& times) {
    times.clear();
    for (int i = 0; i < frames; ++i) {
        const auto from = Clock::now();
        benchmark::DoNotOptimize(scene.Frame());
        times.push_back(Seconds(from, Clock::now()));
    }
    return Median(times);
}

void BM_EssentialWork(benchmark::State& state) {
    Session game;
    EssentialScene scene(game);
    if (!scene.spline || scene.points.size() < 2) return state.SkipWithError("Level01 has no flight path");
    std::vector<double> times;
    times.reserve(1u << 16);
    for (auto _ : state) {
        const auto from = Clock::now();
        benchmark::DoNotOptimize(scene.Frame());
        const double seconds = Seconds(from, Clock::now());
        if (times.size() < times.capacity()) times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    essentialMedianSeconds = Median(times);
    state.counters["frame_median_us"] = essentialMedianSeconds * 1e6;
}
BENCHMARK(BM_EssentialWork)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(20000);

// ---- The game's frame ------------------------------------------------------------------------------------------

void BM_RaceFrame(benchmark::State& state) {
    if (essentialMedianSeconds == 0.0) {
        // Filtered out of this run: measure it here, so the ratio still compares like with like.
        Session essentialGame;
        EssentialScene scene(essentialGame);
        std::vector<double> times;
        essentialMedianSeconds = MeasureEssential(scene, 20000, times);
    }
    Session game;
    const RecordedFlight flight = RecordFlight(game, "Level01");
    if (flight.flyFrom == 0 || flight.flyTo - flight.flyFrom < kSteadyFrames + 300)
        return state.SkipWithError("the recorded flight is too short to time");
    std::vector<double> times;
    times.reserve(kSteadyFrames);
    long long allocated = 0, frames = 0;
    bool left = false;
    // The timed stretch starts four seconds into the flight, once the bots have faded in.
    ReplayUntil(game, "Level01", flight, 240);
    if (!Session::Flying() || SceneManager::Instance().FindObjectsOfType<BirdView>().size() != 3)
        return state.SkipWithError(("the replayed flight is not a race of three birds (" +
                                    std::string(Session::Flying() ? "flying" : "not flying") + ", " +
                                    std::to_string(SceneManager::Instance().FindObjectsOfType<BirdView>().size()) +
                                    " birds, " + std::to_string(flight.touches.touches().size()) + " touches recorded)")
                                       .c_str());
    for (auto _ : state) {
        const long long before = allocations.load();
        const auto from = Clock::now();
        game.Frame();
        const double seconds = Seconds(from, Clock::now());
        allocated += allocations.load() - before;
        ++frames;
        times.push_back(seconds);
        state.SetIterationTime(seconds);
        left = left || !Session::Flying();
    }
    if (left) state.SkipWithError("the replayed flight left Fly during the timed frames");
    const double median = Median(times);
    state.counters["frame_median_us"] = median * 1e6;
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
    state.counters["essential_ratio"] = median / essentialMedianSeconds;
}
BENCHMARK(BM_RaceFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kSteadyFrames);

// The autopilot flying the level: only its Feed is timed, and only its allocations are counted.
void BM_AutopilotFeed(benchmark::State& state) {
    Session game;
    auto pilot = std::make_shared<Autopilot>();
    std::vector<double> times;
    long long allocated = 0, frames = 0;
    long long before = 0;
    Clock::time_point from;
    double seconds = 0.0;
    game.platform.SetInputHook([&](long long frame) {
        before = allocations.load();
        from = Clock::now();
        pilot->Feed(frame);
        seconds = Seconds(from, Clock::now());
        allocated += allocations.load() - before;
    });
    game.Load("Level01");
    for (int i = 0; i < 2000 && !Session::Flying(); ++i) game.Frame();
    for (int i = 0; i < 120; ++i) game.Frame();
    allocated = 0;
    for (auto _ : state) {
        if (!Session::Flying()) {
            state.SkipWithError("the autopilot's flight ended during the timed frames");
            break;
        }
        game.Frame();
        ++frames;
        times.push_back(seconds);
        state.SetIterationTime(seconds);
    }
    game.platform.SetInputHook(nullptr);
    state.counters["frame_median_us"] = Median(times) * 1e6;
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_AutopilotFeed)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(kSteadyFrames);

// ---- Level start and booster placement ------------------------------------------------------------------------

// From asking for Level01 to the first frame of BeforeFly, with its files already read once.
void BM_LevelStart(benchmark::State& state) {
    Session game;
    game.Load("Level01");
    for (int i = 0; i < 10 && Session::State() != GameState::BeforeFly; ++i) game.Frame();
    for (auto _ : state) {
        const auto from = Clock::now();
        SceneManager::Instance().LoadScene("Level01");
        int frames = 0;
        do {
            game.Frame();
        } while (Session::State() != GameState::BeforeFly && ++frames < 10);
        state.SetIterationTime(Seconds(from, Clock::now()));
        if (Session::State() != GameState::BeforeFly) state.SkipWithError("Level01 never reached BeforeFly");
    }
}
BENCHMARK(BM_LevelStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The race start's placement of three boosters on shipped level N (0-based), the level loaded and in BeforeFly.
void BM_BoosterPlacement(benchmark::State& state) {
    Session game;
    const auto levels = Assets::Load<Configuration>("config/Configuration.json")->Levels;
    const auto n = static_cast<size_t>(state.range(0));
    if (n >= levels.size()) return state.SkipWithError("no such level");
    game.Load(levels[n]);
    for (int i = 0; i < 10 && Session::State() != GameState::BeforeFly; ++i) game.Frame();
    SceneData* sceneData = nullptr;
    for (Skyvane::Game* level : SceneManager::Instance().FindObjectsOfType<Skyvane::Game>())
        if (level->SceneData) sceneData = level->SceneData.get();
    auto configuration = Services::Get<Configuration>();
    if (!sceneData || !configuration) return state.SkipWithError("the level has no scene data");
    for (auto _ : state) {
        const auto from = Clock::now();
        auto boosters = ItemHelper::GenerateBoosters(configuration->BoosterPrefab, 3, 0.1f, 0.05f, *sceneData);
        state.SetIterationTime(Seconds(from, Clock::now()));
        for (auto& placed : boosters)
            if (BoosterView* view = placed.first.get()) DestroyImmediate(&view->gameObject());
        SceneManager::Instance().EndOfFrame();
    }
    state.SetLabel(levels[n]);
}
BENCHMARK(BM_BoosterPlacement)->UseManualTime()->Unit(benchmark::kMillisecond)->DenseRange(0, 9)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
