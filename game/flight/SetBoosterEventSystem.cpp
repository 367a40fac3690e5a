#include "game/flight/SetBoosterEventSystem.hpp"

#include "engine/audio/Audio.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void SetBoosterEventSystem::Inject(Engine::Ecs::Injector& in) {
    in(_configuration);
    _world = &in.GetWorld();
    _requests = &_world->GetFilter<Include<Speed, SetBoosterEvent>>();
}

void SetBoosterEventSystem::Run() {
    for (Entity bird : _requests->Walk()) {
        const bool running = _world->Has<Booster>(bird);
        Booster& boost = _world->Get<Booster>(bird);
        boost.time = _configuration->boosterTime;
        boost.multiplier = _configuration->boosterMultiplier;
        // While a boost is on the bird its forward speed is the boosted one; taking that as the bird's own
        // speed would leave it boosted for good.
        if (!running) boost.defaultSpeed = _world->Get<Speed>(bird).forward;
        if (_world->Has<PlayerBird>(bird)) Engine::Audio::Play(GameSounds::Boost);
        _world->Del<SetBoosterEvent>(bird);
    }
}

}  // namespace Skyvane
