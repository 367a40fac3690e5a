// BirdView: the scene view at the root of every bird model, the bridge between a bird's entity and what
// the player sees: animation parameters, the avatar's turn, the bots' fade, head text, hit particles,
// the take-off routine, and the contact hooks that report the bird's touches to the world.
#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/ecs/Entity.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"
#include "engine/render/HeadText.hpp"

namespace Skyvane::Engine::Ecs {
class World;
}

namespace Skyvane {

class BirdView : public Engine::Component {
public:
    // The values written to "_Surface".
    enum class SurfaceType { Opaque = 0, Transparent = 1 };

    // --- set on each bird model ---
    Engine::Ref<Engine::GameObject> birdAvatar;            // the visible model, turned for steering
    float birdTurnStep = 1.0f;                             // most change of the avatar rotation's y per second
    Engine::Ref<Engine::HeadText> headText;                // label above the bird, off until ShowHeadText
    Engine::Ref<Engine::Animator> Animator;                // the bird's animation state machine
    Engine::Ref<Engine::Rigidbody> rb;                     // kinematic while flying
    std::string Parameter;                                 // kept on the model; the game does not read it
    Engine::Ecs::Entity Entity;                            // the bird's entity; set by the spawner
    std::string Icon;                                      // picture of this skin for the skin screen
    Engine::Ref<Engine::ParticleBurst> hitParticleSystem;  // played when the player's bird dies
    Engine::Ref<Engine::SkinnedMeshRenderer> renderer;     // draws the bird; SetOpacity switches its material
    float BeforeFlyDelay = 1.2f;                           // seconds from the take-off trigger to moving
    float BotOpacity = 0.6f;                               // opacity bots fade in to
    float BotOpacityTime = 2.0f;                           // seconds of a bot's fade in or out

    // --- set by the spawner ---
    std::string RaceName;          // how the trace names this bird: "player", "bot1", "bot2"
    int64_t RaceIdentity = -1;     // a bot's own number for its height offsets, drawn from the race's random source
    // The number a bot's height offsets are drawn from: RaceIdentity once drawn, else the object's instance id.
    // Where the bird was at its latest trigger contact (the touch that kills it, for a crashed bird).
    std::optional<glm::vec3> lastTriggerPosition;
    int64_t Identity() const { return RaceIdentity >= 0 ? RaceIdentity : GetInstanceID(); }

    template <class F>
    void Reflect(F& f) {
        f("birdAvatar", birdAvatar);
        f("birdTurnStep", birdTurnStep);
        f("headText", headText);
        f("Animator", Animator);
        f("rb", rb);
        f("Parameter", Parameter);
        f("Icon", Icon);
        f("hitParticleSystem", hitParticleSystem);
        f("renderer", renderer);
        f("BeforeFlyDelay", BeforeFlyDelay);
        f("BotOpacity", BotOpacity);
        f("BotOpacityTime", BotOpacityTime);
    }

    // Animation parameter ids and shader property ids, computed once for the class from their names.
    static const int TakeOff;              // trigger "TakeOff"
    static const int Fly;                  // bool "Fly"
    static const int Glide;                // bool "Glide"
    static const int Land;                 // bool "Land"
    static const int horizontalDirection;  // float "HorizontalDirection"
    static const int forceStart;           // trigger "ForceStart"
    static const int BaseColor;            // colour "_BaseColor"
    static const int Surface;              // float "_Surface"
    static const int SrcBlend;             // int "_SrcBlend"
    static const int DstBlend;             // int "_DstBlend"
    static const int ZWrite;               // int "_ZWrite"

    // --- animation ---
    void PlayIdle();
    void PlayFly();
    void PlayGlide();
    void StartLanding();
    void PlayForceStart();
    // n is the smoothed steering value, 0.5 straight ahead; turns the avatar towards (n - 0.5) * 0.5.
    void SetHorizontalDirection(float n);
    // Moves the avatar rotation's y component towards targetValue by at most birdTurnStep * dt.
    void RotateBirdAvatar(float targetValue);
    void PlayHitParticles();
    void ShowHeadText(const std::string& text);

    // --- take-off and the start of the path ---
    // The take-off routine: fire "TakeOff", wait BeforeFlyDelay seconds of game time, StartFlyEntity().
    Engine::Routine TakeOffAnimation();
    void StartFlight();
    // Puts the bird at the first point of its path with nothing travelled.
    void StartFlyEntity();
    // Puts the bird at the fraction `time` of its path's points (the index rounded half to even, clamped).
    void StartFlyEntity(float time);

    // --- opacity ---
    // 0..1; below 1 switches the bird's own material to the translucent set-up, 1 or more back to opaque.
    void SetOpacity(float value);
    void PlayBotShowAnimation();
    void PlayBotHideAnimation();
    void CreateMaterialProperty();
    // The routine behind the fades: linear from the block's current alpha to target; a target of exactly 0
    // switches the bird's object off at the end.
    Engine::Routine OpacityAnimation(float target, float duration);
    const std::optional<Engine::MaterialPropertyBlock>& colorPropertyBlock() const { return _colorPropertyBlock; }

    // --- contacts ---
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    Engine::Ecs::World& world() const;

    std::optional<Engine::MaterialPropertyBlock> _colorPropertyBlock;
};

}  // namespace Skyvane
