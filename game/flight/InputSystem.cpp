#include "game/flight/InputSystem.hpp"

#include "engine/audio/Audio.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/JoystickInput.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void InputSystem::Inject(Engine::Ecs::Injector& in) {
    in(_configuration);
    in(_sceneData);
    in(_joystick);
    in(_gameData);
    _world = &in.GetWorld();
    _players = &_world->GetFilter<Include<Bird, MoveInput, PlayerBird>>();
    _birds = &_world->GetFilter<Include<Bird, MoveInput, Position>>();
}

void InputSystem::Run() {
    if (_gameData->State != GameState::Fly) return;
    for (Entity player : _players->Walk()) _world->Get<MoveInput>(player).value = _joystick->input;
    // A bird still in its take-off (not yet on its path) is steered too.
    for (Entity bird : _birds->Walk()) Steer(bird);
}

void InputSystem::Steer(Entity bird) {
    const float in = _world->Get<MoveInput>(bird).value;
    Speed& speed = _world->Get<Speed>(bird);
    BirdView& view = *_world->Get<Bird>(bird).value;
    if (in == 0.0f) {
        // Let go: the bird glides and falls from rest under the scheme's gravity.
        speed.vertical = 0.0f;
        view.PlayGlide();
        SetGravity(bird);
    } else if (in > 0.0f) {
        // At the height limit the climb command is ignored and the previous speed stays in force.
        if (_world->Get<Position>(bird).y < _sceneData->maxHeight) {
            speed.vertical = in * speed.upSpeed;
            view.PlayFly();
            if (_world->Has<PlayerBird>(bird)) Engine::Audio::Play(GameSounds::Flap);  // paced by the clip
        }
        UnsetGravity(bird);
    } else {
        view.PlayGlide();
        speed.vertical = speed.downSpeed * in;
        UnsetGravity(bird);
    }
}

void InputSystem::SetGravity(Entity entity) {
    if (!_world->Has<GravityBody>(entity)) _world->Get<GravityBody>(entity);
}

void InputSystem::UnsetGravity(Entity entity) { _world->Del<GravityBody>(entity); }

}  // namespace Skyvane
