#include "game/services/Autopilot.hpp"

#include <cmath>
#include <limits>

#include "engine/core/Log.hpp"
#include "engine/core/Services.hpp"
#include "engine/ecs/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UiRect.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/Game.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/core/UI.hpp"
#include "game/ui/BirdView.hpp"
#include "game/ui/EggScreen.hpp"
#include "game/ui/LoadingScreen.hpp"

namespace Skyvane {
namespace {

// The pilot's own contact, apart from any script's.
constexpr Engine::FingerTracker::Source kFinger{1, 0};
constexpr double kTapPause = 0.3;  // seconds of game time between two taps, so a screen can react

}  // namespace

// Ray casts down from high above and up from far below: each deadly collider spans from where the upward ray
// meets it to where the downward one does. The lowest deadly surface seen from above is the ground, and
// everything under it counts as deadly too.
void Autopilot::MeasureDeadly(const glm::vec3& point, const std::string& tag, std::vector<HeightSpan>& spans) {
    const float top = point.y + 60.0f, bottom = point.y - 120.0f, length = top - bottom;
    Engine::PhysicsScene& physics = Engine::PhysicsScene::Instance();
    // Kept from call to call for their room: the pilot measures a few columns every frame.
    static std::vector<Engine::ColliderHit> hits;
    static std::vector<std::pair<const Engine::Collider*, HeightSpan>> found;
    if (found.capacity() < 64) found.reserve(64);  // room for a column crossing many bodies, made once
    found.clear();
    physics.RaycastAll({point.x, top, point.z}, {0, -1, 0}, length, hits);
    for (const Engine::ColliderHit& hit : hits) {
        if (!hit.collider || !hit.collider->gameObject().CompareTag(tag)) continue;
        found.emplace_back(hit.collider, HeightSpan{hit.point.y, hit.point.y});
    }
    if (found.empty()) return;
    physics.RaycastAll({point.x, bottom, point.z}, {0, 1, 0}, length, hits);
    for (const Engine::ColliderHit& hit : hits)
        for (auto& [collider, span] : found)
            if (collider == hit.collider) span.low = std::min(span.low, hit.point.y);
    // The lowest top is the ground (of equal ones any: the heights they rule out are the same).
    size_t ground = 0;
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i].second.high < found[ground].second.high) ground = i;
    for (size_t i = 0; i < found.size(); ++i) {
        if (i == ground) spans.push_back({-std::numeric_limits<float>::infinity(), found[i].second.high});
        else spans.push_back(found[i].second);
    }
}

Autopilot::Autopilot()
    : _planner([this](const glm::vec3& point, std::vector<HeightSpan>& spans) { MeasureDeadly(point, _deathTag, spans); }) {}

// The pilot's finger goes through the platform's finger tracker, as a player's does.
Engine::FingerTracker& Autopilot::Fingers() {
    Engine::Platform* platform = Engine::Runtime::Instance().platform();
    if (!platform) throw std::logic_error("the autopilot needs a platform to touch");
    return platform->fingers();
}

void Autopilot::Press(glm::vec2 at) {
    _position = at;
    Fingers().Down(kFinger, at);
}

void Autopilot::MoveTo(glm::vec2 at) {
    _position = at;
    Fingers().Move(kFinger, at);
}

void Autopilot::Release() {
    if (_finger == Finger::Up) return;
    Fingers().Up(kFinger, _position);
    _finger = Finger::Up;
}

void Autopilot::Tap(glm::vec2 at, const char* what) {
    Press(at);
    _finger = Finger::Tapping;
    _quietUntil = Engine::Time::time() + kTapPause;
    ++_taps;
    Engine::Log::Trace("autopilot", {{"tap", what}});
}

glm::vec2 Autopilot::FreePoint(glm::vec2 preferred) const {
    if (!Engine::EventSystem::Raycast(preferred)) return preferred;
    const float w = static_cast<float>(Engine::Display::width()), h = static_cast<float>(Engine::Display::height());
    // Rings of candidates round the preferred point, nearest first, kept off the screen's edges.
    for (int ring = 1; ring <= 12; ++ring)
        for (int k = 0; k < 8 * ring; ++k) {
            float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(8 * ring);
            glm::vec2 p = preferred + glm::vec2(std::cos(a), std::sin(a)) * (60.0f * static_cast<float>(ring));
            if (p.x < 0.08f * w || p.x > 0.92f * w || p.y < 0.12f * h || p.y > 0.88f * h) continue;
            if (!Engine::EventSystem::Raycast(p)) return p;
        }
    return preferred;
}

void Autopilot::NewLevel() {
    _planner.Forget();
    _bird = nullptr;
    _reportedHit = false;
    _tappedEgg = false;
    _sceneData = nullptr;
    for (Game* game : Engine::SceneManager::Instance().FindObjectsOfType<Game>())
        if (game->SceneData) _sceneData = game->SceneData.get();
    if (auto configuration = Engine::Services::Get<Configuration>()) _deathTag = configuration->DeathTag;
}

void Autopilot::Fly() {
    auto world = Engine::Services::Get<Engine::Ecs::World>();
    auto configuration = Engine::Services::Get<Configuration>();
    if (!world || !configuration || !_sceneData) return Release();
    if (!_bird || !world->Has<PlayerBird>(_bird->Entity)) {
        _bird = nullptr;
        for (BirdView* view : Engine::SceneManager::Instance().FindObjectsOfType<BirdView>())
            if (world->Has<PlayerBird>(view->Entity)) _bird = view;
        if (!_bird) return Release();
    }
    const float h = static_cast<float>(Engine::Display::height());
    if (_finger != Finger::Steering) {
        // A new touch sets the joystick's anchor; the deflection follows from the next frame. The thumb rests low
        // on the screen, as a player's does, so the stick stays clear of the birds and their places.
        Release();
        _anchor = FreePoint({static_cast<float>(Engine::Display::width()) * 0.5f, h * 0.24f});
        Press(_anchor);
        _finger = Finger::Steering;
        return;
    }
    float input = 0.01f;  // before the bird moves along its path: just keep gravity off
    const Engine::Ecs::Entity e = _bird->Entity;
    const auto* at = world->TryGet<CurrentRelativePosition>(e);
    const auto* path = world->TryGet<Path>(e);
    const auto* position = world->TryGet<Position>(e);
    const auto* speed = world->TryGet<Speed>(e);
    if (at && path && position && speed && path->Points.size() >= 2) {
        AutopilotPlanner::Bird b;
        b.points = &path->Points;
        b.index = at->Index;
        b.point = at->Point;
        b.height = position->y;
        b.forward = speed->forward;
        b.up = speed->upSpeed;
        b.down = speed->downSpeed;
        b.maxHeight = _sceneData->maxHeight;
        input = _planner.Steer(b);
        _lastDistance = at->DistanceFromStart;
        _lastHeight = position->y;
    }
    _lastInput = input;
    MoveTo(_anchor + glm::vec2(0.0f, input * configuration->JoystickSize * h * 0.5f));
}

void Autopilot::Feed(long long /*frame*/) {
    // The second half of a tap.
    if (_finger == Finger::Tapping) {
        Release();
        return;
    }
    std::shared_ptr<GameData> data = Engine::Services::Get<GameData>();
    if (data && _level.lock() != data) {
        _level = data;
        NewLevel();
    }
    const bool quiet = Engine::Time::time() < _quietUntil;

    // The loading screen covers everything while it is up; it goes with a tap once the level lets it.
    auto loading = Engine::Services::Get<LoadingScreen>();
    if (loading && !loading->IsDestroyed() && loading->gameObject().activeInHierarchy() && loading->CanvasGroup &&
        loading->CanvasGroup->alpha > 0.0f) {
        Release();
        if (loading->CanHide && loading->CanvasGroup->alpha >= 0.999f && !quiet)
            Tap({static_cast<float>(Engine::Display::width()) * 0.5f, static_cast<float>(Engine::Display::height()) * 0.5f},
                "loading");
        return;
    }
    if (!data) return Release();
    switch (data->State) {
    case GameState::BeforeFly:
        if (_finger == Finger::Up && !quiet) {
            glm::vec2 centre(static_cast<float>(Engine::Display::width()) * 0.5f, static_cast<float>(Engine::Display::height()) * 0.45f);
            Tap(FreePoint(centre), "start");
        }
        return;
    case GameState::Fly:
        return Fly();
    case GameState::Win: {
        Release();
        auto ui = Engine::Services::Get<UI>();
        EggScreen* egg = ui && !ui->IsDestroyed() ? ui->EggScreen.get() : nullptr;
        if (!egg || !egg->gameObject().activeInHierarchy() || quiet || _tappedEgg) return;
        Engine::Button* next = egg->NextLevelTap.get();
        if (!next || !next->isActiveAndEnabled() || !next->IsInteractable()) return;
        if (auto* rect = next->gameObject().GetComponent<Engine::UiRect>()) {
            // Once: the button loads the next level, and the screen stays up until that level is set up.
            Tap(rect->screenRect().center(), "egg");
            _tappedEgg = true;
        }
        return;
    }
    case GameState::Dead:
        Release();
        if (!_reportedHit) {
            // Says what the bird flew into, so a lost level can be mended.
            _reportedHit = true;
            auto world = Engine::Services::Get<Engine::Ecs::World>();
            const Dead* dead = world && _bird ? world->TryGet<Dead>(_bird->Entity) : nullptr;
            Engine::Log::Trace("autopilot", {{"hit", dead && dead->reason ? dead->reason->name() : std::string("?")},
                                             {"distance", _lastDistance}, {"height", _lastHeight},
                                             {"cornered", _planner.cornered()}});
        }
        return;
    default:
        return Release();
    }
}

}  // namespace Skyvane
