// SpawnBirdSystem: turns each bird request (SpawnBirdEvent) into a bird: its scene object from the skin's
// template at the start of the path, its entity with every component a bird starts with, then either the
// player's cameras or a bot's offset, speed and fade-in. A new player bird replaces the old one.
#pragma once
#include <glm/vec3.hpp>
#include <utility>

#include "engine/ecs/Filter.hpp"
#include "engine/ecs/System.hpp"
#include "engine/ecs/World.hpp"
#include "game/core/Components.hpp"
#include "game/flight/PathSampling.hpp"

namespace Skyvane::Engine {
class BezierSpline;
}

namespace Skyvane {

class BirdView;
class Configuration;
class GameData;
class SceneData;
struct SpawnBirdEvent;

class SpawnBirdSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "SpawnBirdSystem"; }

    // The bots' forward speed is the configured speed times a factor drawn from this range, ends included.
    static constexpr float BotSpeedFactorMin = 0.98f;
    static constexpr float BotSpeedFactorMax = 1.01f;

    // What a new bird starts from.
    struct BirdStart {
        Engine::Transform* transform = nullptr;  // the new scene object's
        BirdView* view = nullptr;
        float birdSpeed = 0.0f;                  // Configuration.BirdSpeed
        float upSpeed = 0.0f;                    // the current control config's climb and descent speeds
        float downSpeed = 0.0f;
        Engine::BezierSpline* spline = nullptr;  // the level's flight path
        float accuracy = 0.0f;                   // Configuration.SplineAccuracy
        glm::vec3 p0{};                          // the path's point at parameter 0
        bool isPlayer = false;
    };
    // Hands add() the components a bird starts with, in the order they are added to its entity:
    // TransformRef, HorizontalSpeed, Bird, AngularData, MoveInput, Speed, Path, Position, and PlayerBird for
    // the player. Each bird samples the path itself.
    template <class AddFn>
    static void ForEachStartComponent(const BirdStart& s, AddFn&& add) {
        add(TransformRef{s.transform});
        add(HorizontalSpeed{s.birdSpeed});
        add(Bird{s.view});
        add(AngularData{0.5f, 0.5f});
        add(MoveInput{0.0f});
        add(Speed{s.birdSpeed, 0.0f, s.upSpeed, s.downSpeed});
        Path path;
        PathSampling::Assign(path, *s.spline, s.accuracy);
        add(std::move(path));
        add(Position{s.p0, s.p0.y});
        if (s.isPlayer) add(PlayerBird{});
    }

private:
    void Spawn(const SpawnBirdEvent& request);
    void RemovePlayerBirds();

    GameData* _gameData = nullptr;
    Configuration* _configuration = nullptr;
    SceneData* _sceneData = nullptr;
    Engine::Ecs::World* _world = nullptr;
    Engine::Ecs::Filter* _requests = nullptr;  // SpawnBirdEvent
    Engine::Ecs::Filter* _players = nullptr;   // Bird, PlayerBird
};

}  // namespace Skyvane
