// Game: the level scene's component that owns the race: it builds the world, the system schedule and the
// GameData when the level starts, runs the schedule once per frame and tears both down with the scene.
#pragma once
#include <memory>

#include "engine/assets/FieldReader.hpp"
#include "engine/ecs/Systems.hpp"
#include "engine/ecs/World.hpp"
#include "engine/scene/Component.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"

namespace Skyvane {

class Game : public Engine::Component {
public:
    Engine::AssetRef<Skyvane::Configuration> Configuration;
    Engine::Ref<Skyvane::SceneData> SceneData;
    std::shared_ptr<Skyvane::GameData> GameData;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    template <class F>
    void Reflect(F& f) {
        f("Configuration", Configuration);
        f("SceneData", SceneData);
    }

    // For tests and tools: the running world and schedule (null before start and after teardown).
    Engine::Ecs::World* world() const { return _world.get(); }
    Engine::Ecs::Systems* systems() const { return _systems.get(); }

private:
    Engine::Routine StartUp();
    void InitializeLoadingScreen();

    std::shared_ptr<Engine::Ecs::World> _world;
    std::unique_ptr<Engine::Ecs::Systems> _systems;
};

}  // namespace Skyvane
