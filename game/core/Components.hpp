// Components: every component of the race's entity-component world, as plain structs without behaviour.
// A value-initialised component (T{}) is all zeros and empty references, which is what get-or-add gives.
//
// Index: birds (movement, control, boost, pose), contacts and death, paths, requests and notices, tags.
// Components named ...Event are short-lived. FinishedEvent, CollectEvent, Crashed and DeadEvent are
// removed by the schedule at the end of every run, so only systems after their producer see them.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/spline/BezierSpline.hpp"
#include "engine/scene/Transform.hpp"
#include "game/core/GameState.hpp"

namespace Skyvane {

class BirdView;
class BoosterView;

// ---- Birds: movement along the path -------------------------------------------------------------

// Where the bird is shown (value) and its simulated height (y).
struct Position {
    glm::vec3 value{};
    float y{};
};

// Forward speed along the path, wanted vertical speed, and the scheme's climb and descent speeds.
struct Speed {
    float forward{};
    float vertical{};
    float upSpeed{};
    float downSpeed{};
};

// The bird's speed at spawn; kept on every bird, read by no system.
struct HorizontalSpeed {
    float value{};
};

// Where the bird stands on its sampled path: the polyline point behind it, its exact point,
// and the distance travelled from the start.
struct CurrentRelativePosition {
    int32_t Index{};
    glm::vec3 Point{};
    float DistanceFromStart{};
};

// The sampled path the bird follows. Spline is the path's spline component (not owned);
// Points are owned by this component.
struct Path {
    Engine::Ref<Engine::BezierSpline> Spline;
    float Length{};
    std::vector<glm::vec3> Points;
};

// The bird is falling; its current vertical speed from gravity.
struct GravityBody {
    float currentGravity{};
};

// ---- Birds: control ------------------------------------------------------------------------------

// The height command of this frame: positive climbs, negative dives, 0 lets the bird fall.
struct MoveInput {
    float value{};
};

// Marks a bot steered by the bot logic; the race's boosters with the spline parameter of each.
struct BirdAI {
    std::vector<std::pair<Engine::Ref<BoosterView>, float>> Boosters;
};

// ---- Birds: boost ----------------------------------------------------------------------------------

// Request to start a boost on the bird.
struct SetBoosterEvent {};

// An active boost: seconds left, the factor on the speed, and the forward speed before the boost.
struct Booster {
    float time{};
    float multiplier{};
    float defaultSpeed{};
};

// ---- Birds: scene link and pose --------------------------------------------------------------------

// Marks a bird and links it to its scene view.
struct Bird {
    Engine::Ref<BirdView> value;
};

// Links an entity to the position and orientation of its scene object.
struct TransformRef {
    Engine::Ref<Engine::Transform> value;
};

// Sideways lean of the bird's model, 0..1 with 0.5 straight: newValue is the target, currentValue eases to it.
struct AngularData {
    float currentValue{};
    float newValue{};
};

// ---- Contacts and death ------------------------------------------------------------------------------

// A copy of the engine's record of a solid contact: the object hit, where, and the contact normal.
struct CollisionInfo {
    Engine::Ref<Engine::GameObject> other;
    glm::vec3 point{};
    glm::vec3 normal{};
};

// The bird's collider last hit a solid collider; read by no system.
struct OnCollisionEnterEvent {
    CollisionInfo other;
};

// The bird entered a trigger (the trigger collider's object); waits to be classified. Only the last is kept.
struct OnTriggerEnterEvent {
    Engine::Ref<Engine::GameObject> other;
};

// The bird touched a deadly object in this frame.
struct DeadEvent {
    Engine::Ref<Engine::GameObject> reason;
};

// The bird has died, and what killed it.
struct Dead {
    Engine::Ref<Engine::GameObject> reason;
};

// Request to drop a bird out of the simulation.
struct Crashed {};

// A point towards which a dead bird is moved.
struct DieAnimation {
    glm::vec3 floorPoint{};
};

// ---- Collectibles ------------------------------------------------------------------------------------

// Marks a collectible's entity.
struct Collectible {};

// The player's bird touched a collectible (its scene object).
struct CollectEvent {
    Engine::Ref<Engine::GameObject> other;
};

// ---- End of the path ---------------------------------------------------------------------------------

// The bird has reached the end of its current path.
struct Finished {};

// The bird reached the end of its path in this frame.
struct FinishedEvent {};

// The player's bird is on its landing path.
struct LandingComponent {};

// ---- Requests ----------------------------------------------------------------------------------------

// Request to switch the race to a state; carried by a request entity of its own.
struct ChangeState {
    GameState value{};
};

// Request to create a bird; carried by a request entity of its own.
struct SpawnBirdEvent {
    bool isPlayer{};
    int32_t skinIndex{};
    int32_t botNumber{};
};

// Request to hatch the egg; carried by a request entity of its own.
struct GiveBirthEvent {};

// ---- Tags --------------------------------------------------------------------------------------------

// Marks the player's bird.
struct PlayerBird {};

}  // namespace Skyvane
