#include "game/race/SpawnBirdSystem.hpp"

#include <exception>
#include <limits>
#include <type_traits>
#include <utility>
#include <string>

#include "engine/assets/SceneLoader.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/core/FatalError.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/PathSampling.hpp"
#include "game/race/RaceRandom.hpp"
#include "game/race/RaceScene.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Exclude;
using Engine::Ecs::Include;

void SpawnBirdSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    in(_configuration);
    in(_sceneData);
    _world = &in.GetWorld();
    _requests = &_world->GetFilter<Include<SpawnBirdEvent>>();
    _players = &_world->GetFilter<Include<Bird, PlayerBird>>();
}

void SpawnBirdSystem::Run() {
    for (Entity requestEntity : _requests->Walk()) {
        const SpawnBirdEvent request = _world->Get<SpawnBirdEvent>(requestEntity);
        // A request that cannot be met (a skin index outside the skin list, a template without a bird view)
        // is reported once and dropped, so it neither repeats every frame nor holds up the requests after it.
        try {
            Spawn(request);
        } catch (const std::exception& e) {
            const std::string message = "SpawnBirdSystem: cannot spawn skin " + std::to_string(request.skinIndex) +
                                        (request.isPlayer ? " for the player: "
                                                          : " for bot " + std::to_string(request.botNumber) + ": ") +
                                        e.what();
            // A race never runs without the player's bird; a bot that cannot come is only missed.
            if (request.isPlayer && _players->Count() == 0) Engine::FatalError::Raise(message);
            else Engine::Log::Error(message);
        }
        _world->DelEntity(requestEntity);
    }
}

void SpawnBirdSystem::RemovePlayerBirds() {
    for (Entity old : _players->Walk()) {
        BirdView* view = _world->Get<Bird>(old).value.get();
        if (view) {
            _world->DelEntity(view->Entity);
            Engine::Destroy(&view->gameObject());
        }
        _world->DelEntity(old);
    }
}

void SpawnBirdSystem::Spawn(const SpawnBirdEvent& request) {
    const Engine::TemplateRef& prefab = _configuration->Birds->Prefabs.at(static_cast<size_t>(request.skinIndex));

    Engine::BezierSpline& spline = *_sceneData->BezierSpline;
    const glm::vec3 p0 = spline.PointAt(0.0f);
    const glm::quat rotation = RaceScene::LookAlong(spline.PointAt(0.01f) - p0);

    Engine::GameObject& object = Engine::SceneLoader::Instantiate(prefab);
    BirdView* found = object.GetComponent<BirdView>();
    if (!found) {
        Engine::DestroyImmediate(&object);
        throw Engine::MissingReferenceError("template " + prefab.path + " has no BirdView");
    }
    Entity bird = Engine::Ecs::NullEntity;
    try {
        BirdView& view = *found;
        // The new player bird replaces the old one (a skin change); bots are left alone.
        if (request.isPlayer && _players->Count() > 0) RemovePlayerBirds();
        Engine::Transform& transform = object.transform();
        transform.SetPositionAndRotation(p0, rotation);

        bird = _world->NewEntity();
        const ControlConfig& control = _configuration->CurrentControlConfig();
        const BirdStart start{&transform,          &view, _configuration->BirdSpeed, control.VerticalUpSpeed,
                              control.VerticalDownSpeed, &spline, static_cast<float>(_configuration->SplineAccuracy),
                              p0,                  request.isPlayer};
        ForEachStartComponent(start, [&](auto&& component) {
            using T = std::remove_cvref_t<decltype(component)>;
            _world->Get<T>(bird) = std::forward<decltype(component)>(component);
        });
        view.Entity = bird;
        view.RaceName = request.isPlayer ? "player" : "bot" + std::to_string(request.botNumber);

        if (request.isPlayer) {
            const AnimationInfo& cameras = *_sceneData->AnimationInfo;
            for (Engine::VirtualCamera* camera : {&*cameras.FollowCamera, &*cameras.LandingCamera}) {
                camera->SetFollow(&transform);
                camera->SetLookAt(&transform);
            }
        } else {
            // The shift is only visual: every bird flies the same path.
            Engine::Transform& avatar = view.birdAvatar->transform();
            glm::vec3 local = avatar.localPosition();
            local.x += _configuration->AIBirdOffset * static_cast<float>(request.botNumber);
            avatar.SetLocalPosition(local);
            _world->Get<Speed>(bird).forward *= RaceRandom::RangeInclusive(BotSpeedFactorMin, BotSpeedFactorMax);
            // Its height offsets come from the race's one random source too, so a seeded race repeats.
            view.RaceIdentity = RaceRandom::Range(0, std::numeric_limits<int>::max());
            view.PlayForceStart();
            view.StartFlyEntity(0.0f);
            view.PlayBotShowAnimation();
        }

    } catch (...) {
        // No half-made bird stays behind.
        _world->DelEntity(bird);
        Engine::DestroyImmediate(&object);
        throw;
    }

    Engine::Log::Trace("spawn", {{"player", request.isPlayer}, {"skin", request.skinIndex}, {"bot", request.botNumber}});
}

}  // namespace Skyvane
