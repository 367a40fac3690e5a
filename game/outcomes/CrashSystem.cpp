#include "game/outcomes/CrashSystem.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/camera/VirtualCamera.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/art/GameSounds.hpp"
#include "game/core/AnimationInfo.hpp"
#include "game/core/Components.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/ui/BirdView.hpp"

namespace Skyvane {

using Engine::Ecs::Entity;
using Engine::Ecs::Include;

void CrashSystem::Inject(Engine::Ecs::Injector& in) {
    in(_sceneData);
    in(_gameData);
    _world = &in.GetWorld();
    _crashed = &_world->GetFilter<Include<Crashed, TransformRef, Bird>>();
}

void CrashSystem::Run() {
    for (Entity bird : _crashed->Walk()) {
        _world->Del<Position>(bird);
        BirdView& view = *_world->Get<Bird>(bird).value;
        // Flight went on for a frame or two after the fatal touch and may have carried the bird into what it hit;
        // the fall starts where it touched, so the body meets that surface instead of sinking through it.
        if (view.lastTriggerPosition && _world->Has<Dead>(bird)) view.transform().SetPosition(*view.lastTriggerPosition);
        Engine::Rigidbody& body = *view.rb;
        body.SetIsKinematic(false);
        body.useGravity = true;
        view.StartLanding();
        if (_world->Has<PlayerBird>(bird)) {
            Engine::Audio::Play(GameSounds::Hit);
            Engine::VirtualCamera& follow = *_sceneData->AnimationInfo->FollowCamera;
            follow.SetFollow(nullptr);
            follow.SetLookAt(nullptr);
        }
    }
}

}  // namespace Skyvane
