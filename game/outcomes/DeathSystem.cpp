/*
 * Turns each DeadEvent on a bird into a Dead mark, then branches by kind of bird. Bots lose their
 * place on the path and start their hide animation here, while a player's death only becomes a
 * ChangeState request, which ChangeStateSystem carries out.
 */
#include "game/outcomes/DeathSystem.hpp"

#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/race/RaceTrace.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void DeathSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    _world = &in.GetWorld();
    _dying = &_world->GetFilter<Include<DeadEvent, Bird>>();
    _dyingBots = &_world->GetFilter<Include<DeadEvent, Bird, BirdAI>>();
    _dyingPlayer = &_world->GetFilter<Include<DeadEvent, Bird, PlayerBird>>();
}

void DeathSystem::Run() {
    for (Entity bird : _dying->Walk()) {
        // Asked before the Get below, which adds a missing Dead. A bird that is already Dead gets
        // its reason overwritten but no second trace line.
        const bool first = !_world->Has<Dead>(bird);
        const auto& reason = _world->Get<DeadEvent>(bird).reason;
        _world->Get<Dead>(bird).reason = reason;
        if (first)
            if (const BirdView* view = _world->Get<Bird>(bird).value.get())
                RaceTrace::Death(*view, reason ? reason->name() : std::string("(gone)"), _gameData);
    }

    for (Entity bot : _dyingBots->Walk()) {
        // It stops where it is and fades out; it is not handed to the physics.
        _world->Del<CurrentRelativePosition>(bot);
        _world->Get<Bird>(bot).value->PlayBotHideAnimation();
    }

    // One request however many players are dying.
    if (_dyingPlayer->Count() > 0) _world->Get<ChangeState>(_world->NewEntity()).value = GameState::Dead;
}

}  // namespace Skyvane
