#include "game/outcomes/AnalyzeCollectObjectSystem.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/scene/SceneManager.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/ui/CollectibleView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void AnalyzeCollectObjectSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    _world = &in.GetWorld();
    _pickUps = &_world->GetFilter<Include<CollectEvent>>();
}

void AnalyzeCollectObjectSystem::Run() {
    for (Entity pickUp : _pickUps->Walk()) {
        Engine::GameObject* other = _world->Get<CollectEvent>(pickUp).other.get();
        // Already taken and gone: a collectible counts once.
        if (!other) continue;
        Engine::Audio::Play(GameSounds::Collect);
        if (CollectibleView* view = other->GetComponentInParent<CollectibleView>()) {
            _gameData->Amount += view->Amount;
            view->OnHit();
        } else {
            _gameData->Amount += 1;
        }
        // The touched object goes; a CollectibleView on a parent stays with the parent.
        Engine::Destroy(other);
    }
}

}  // namespace Skyvane
