/*
 * Turns birds' arrivals into race progress. The current state decides what the player's arrival
 * means: during Fly it asks for FinishAnimation, during FinishAnimation for Win. Both are
 * requested through a new ChangeState entity, and the state itself is only read here. Bots'
 * arrivals are handled separately, whatever the state.
 */
#include "game/race/CheckWinSystem.hpp"

#include "engine/audio/Audio.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/race/RaceTrace.hpp"
#include "game/services/AnalyticsEvents.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void CheckWinSystem::Inject(Engine::Ecs::Injector& in) {
    in(_gameData);
    _world = &in.GetWorld();
    _playerArrived = &_world->GetFilter<Include<FinishedEvent, Bird, PlayerBird>>();
    _botsArrived = &_world->GetFilter<Include<FinishedEvent, Bird, BirdAI>>();
}

void CheckWinSystem::Run() {
    if (_playerArrived->Count() > 0) {
        // The else-if lets one arrival ask for one step per run, so Fly cannot skip the landing.
        if (_gameData->State == GameState::FinishAnimation) {
            _world->Get<ChangeState>(_world->NewEntity()).value = GameState::Win;
            AnalyticsEvents::LevelWon(*_gameData);
            Engine::Audio::Play(GameSounds::Win);
        } else if (_gameData->State == GameState::Fly) {
            _world->Get<ChangeState>(_world->NewEntity()).value = GameState::FinishAnimation;
            // Traced on leaving Fly only, so the end of the landing adds no second finish line.
            for (Entity player : _playerArrived->Walk())
                if (const BirdView* view = _world->Get<Bird>(player).value.get()) RaceTrace::Finish(*view, _gameData);
        }
    }
    // A bot at the end stays there (Finished holds it) and fades out.
    for (Entity bot : _botsArrived->Walk()) {
        BirdView& view = *_world->Get<Bird>(bot).value;
        RaceTrace::Finish(view, _gameData);
        view.PlayBotHideAnimation();
    }
}

}  // namespace Skyvane
