/*
 * Runs a complete race without a display and collects what happened to each bird. Run resets the
 * engine, installs a trace sink, a headless platform and an autopilot, loads the scene and steps
 * the runtime with a fixed dt. Outcomes arrive through the sink during Frame, while flown lines
 * are sampled from the scene after it; both write into the same Result through Named. The engine's
 * state is global, so two races cannot overlap.
 */
#include "tools/level/LevelRace.hpp"

#include <cstdio>
#include <memory>
#include <utility>

#include "engine/assets/Assets.hpp"
#include "engine/assets/SceneLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"
#include "engine/prefs/MemoryPreferenceStore.hpp"
#include "engine/prefs/Preferences.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/sdk/Analytics.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/services/Autopilot.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane::LevelRace {
namespace {

// The gap is rounded up to whole frames, because sampling happens after a frame has been stepped.
constexpr float kSampleSeconds = 0.1f;  // how often the flown lines are sampled

// Runs both before and after a race, so that nothing kept in these global services leaks from one
// run into the next.
void ResetEngine() {
    Engine::SceneManager::Instance().Clear();
    Engine::Services::Clear();
    Engine::Tweens::Clear();
    Engine::Time::Reset();
    Engine::Input::Reset();
    Engine::EventSystem::Reset();
    Engine::Analytics::Reset();
    Engine::Assets::ClearCache();
}

// Finds a bird or appends it. The reference points into the vector and is invalid once a later
// call adds another bird, so use it at once.
Bird& Named(Result& result, const std::string& name) {
    for (Bird& bird : result.birds)
        if (bird.name == name) return bird;
    Bird bird;
    bird.name = name;
    result.birds.push_back(std::move(bird));
    return result.birds.back();
}

}  // namespace

// The pointer stays valid only as long as the birds vector is not changed.
const Bird* Result::Find(const std::string& name) const {
    for (const Bird& bird : birds)
        if (bird.name == name) return &bird;
    return nullptr;
}

// Only strictly faster finishers count, so a tie does not cost the player a place. With the player
// at 41.0 s, bot1 at 40.2 s and bot2 dead, the place is 2.
std::optional<int> Result::PlayerPlace() const {
    const Bird* player = Find("player");
    if (!player || !player->finished) return std::nullopt;
    int place = 1;
    for (const Bird& bird : birds)
        if (&bird != player && bird.finished && bird.time < player->time) ++place;
    return place;
}

std::string Describe(const Bird& bird) {
    char text[200];
    if (bird.finished) std::snprintf(text, sizeof text, "%s finished in %.2f s", bird.name.c_str(), static_cast<double>(bird.time));
    else if (bird.died)
        std::snprintf(text, sizeof text, "%s died at %.2f s: %s", bird.name.c_str(), static_cast<double>(bird.time), bird.reason.c_str());
    else std::snprintf(text, sizeof text, "%s did not finish", bird.name.c_str());
    return text;
}

Result Run(const std::string& scene, float dt, uint32_t seed, float limitSeconds) {
    Result result;
    result.scene = scene;
    result.dt = dt;
    result.seed = seed;
    // Registered up front to fix the order and to make a bird that never reports show up as
    // unfinished instead of being absent.
    Named(result, "player");
    Named(result, "bot1");
    Named(result, "bot2");

    ResetEngine();
    Engine::Preferences::SetStore(std::make_unique<Engine::MemoryPreferenceStore>());
    RaceRandom::Seed(seed);
    bool ended = false;  // the player finished or died; the race goes on for the bots
    std::string errors;
    Engine::Log::SetTraceSink([&](const nlohmann::ordered_json& line) {
        const std::string type = line.value("type", "");
        if (type == "error") {
            // The first error is kept, as later ones are often its consequences.
            if (errors.empty()) errors = line.value("message", "");
            return;
        }
        if (type != "finish" && type != "death") return;
        Bird& bird = Named(result, line.value("bird", "?"));
        // A bird's first outcome stands; later events for it change neither its time nor its
        // reason.
        if (bird.finished || bird.died) return;
        (type == "finish" ? bird.finished : bird.died) = true;
        bird.time = line.value("time", 0.0f);
        bird.reason = line.value("reason", "");
        if (bird.name == "player") ended = true;
    });
    // Real time follows game time, so the result does not depend on how fast the machine steps the
    // frames.
    Engine::Time::SetRealtimeSource([] { return static_cast<float>(Engine::Time::time()); });
    Engine::HeadlessPlatform platform;
    Autopilot pilot;
    platform.SetInputHook([&pilot](long long frame) { pilot.Feed(frame); });
    Engine::Runtime& runtime = Engine::Runtime::Instance();
    runtime.SetPlatform(&platform);
    // Declared after everything the sink and the platform refer to, so it is destroyed first and
    // unhooks them while those locals still exist. It also covers the early return after a failed
    // load.
    struct Restore {
        ~Restore() {
            Engine::Runtime::Instance().SetPlatform(nullptr);
            Engine::Log::SetTraceSink(nullptr);
            Engine::Time::SetRealtimeSource(nullptr);
            ResetEngine();
        }
    } restore;

    try {
        Engine::SceneLoader::LoadSceneFile(scene);
    } catch (const std::exception& e) {
        result.problem = e.what();
        return result;
    }
    // Holding it weakly lets the old race data expire on a reload instead of being kept alive
    // here.
    std::weak_ptr<GameData> race;  // the race of the scene as loaded; a reload after a crash is a new one
    bool flying = false;
    float flyStart = 0.0f, nextSample = 0.0f;
    // Caps the loop even if Fly never begins: 60 s are added for the time before it, so the
    // defaults at 60 fps allow about 14400 frames. dt must be above 0.
    const long long frames = static_cast<long long>((limitSeconds + 60.0f) / dt);
    for (long long frame = 0; frame < frames; ++frame) {
        runtime.Frame(dt);
        auto data = Engine::Services::Get<GameData>();
        if (!data) continue;
        // Until the flight starts, expired data may be replaced by a newer instance. Once flying,
        // the first instance is final and any other ends the loop.
        if (race.expired() && !flying) race = data;
        if (race.lock() != data) break;  // the level was reloaded: this race is over
        const float now = static_cast<float>(Engine::Time::time());
        if (!flying && data->State == GameState::Fly) flying = true, flyStart = now;
        if (!flying) continue;
        if (now >= nextSample) {
            nextSample = now + kSampleSeconds;
            auto world = Engine::Services::Get<Engine::Ecs::World>();
            for (BirdView* view : Engine::SceneManager::Instance().FindObjectsOfType<BirdView>()) {
                if (!world || view->RaceName.empty()) continue;
                if (view->RaceName == "player" && data->State != GameState::Fly) continue;  // the landing path
                const auto* at = world->TryGet<CurrentRelativePosition>(view->Entity);
                if (!at) continue;
                Named(result, view->RaceName).line.emplace_back(at->DistanceFromStart, view->transform().position().y);
            }
        }
        // The player's end alone is not enough; the bots fly on until each has an outcome or the
        // limit is reached.
        bool all = ended;
        for (const Bird& bird : result.birds) all = all && (bird.finished || bird.died);
        if (all) break;
        // Counted from the start of Fly, not from loading, so a long intro does not shorten the
        // race.
        if (now - flyStart > limitSeconds) break;
    }
    // Reaching the time limit sets no problem here; the birds concerned just have neither finished
    // nor died, which callers must check.
    if (!flying) result.problem = errors.empty() ? "the race never started" : "the race never started: " + errors;
    else if (!errors.empty()) result.problem = "the game logged an error: " + errors;
    return result;
}

}  // namespace Skyvane::LevelRace
