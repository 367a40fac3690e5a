#include "game/outcomes/AnalyzeCollisionSystem.hpp"

#include "engine/scene/SceneManager.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Exclude;
using Engine::Ecs::Include;

void AnalyzeCollisionSystem::Inject(Engine::Ecs::Injector& in) {
    in(_configuration);
    in(_gameData);
    _world = &in.GetWorld();
    _contacts = &_world->GetFilter<Include<OnTriggerEnterEvent, Bird>>();
}

void AnalyzeCollisionSystem::Run() {
    if (_gameData->State != GameState::Fly) return;
    for (Entity bird : _contacts->Walk()) {
        if (Classify(bird)) _world->Del<OnTriggerEnterEvent>(bird);
    }
}

bool AnalyzeCollisionSystem::Classify(Entity bird) {
    Engine::GameObject* other = _world->Get<OnTriggerEnterEvent>(bird).other.get();
    // The touched object is gone (a booster another bird has taken): nothing to classify by. The contact
    // stays until a newer one replaces it.
    if (!other) return false;

    const std::string& tag = other->tag();
    if (tag == _configuration->DeathTag) {
        _world->Get<DeadEvent>(bird).reason = Engine::Ref<Engine::GameObject>(other);
        return true;
    }
    const bool isPlayer = _world->Has<PlayerBird>(bird);
    if (tag == _configuration->Collect && isPlayer) {
        const Entity pickUp = _world->NewEntity();
        _world->Get<CollectEvent>(pickUp).other = Engine::Ref<Engine::GameObject>(other);
        return true;
    }
    if (tag == _configuration->BoosterTag) {
        // One boost at a time: the contact waits until the running one ends.
        if (_world->Has<Booster>(bird)) return false;
        _world->Get<SetBoosterEvent>(bird);
        // The player takes the booster; bots leave it for the others.
        if (isPlayer) Engine::Destroy(other);
        return true;
    }
    return true;
}

}  // namespace Skyvane
