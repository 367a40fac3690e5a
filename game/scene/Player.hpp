// Player: a walking test character for level builders: W/S walk along its forward, A/D turn it,
// gravity pulls it down while airborne; its animator's "AnimationPar" is 1 while W is held.
#pragma once
#include <glm/vec3.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/assets/FieldReader.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane {

class Player : public Engine::Component {
public:
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::CharacterController> controller;
    float speed = 600.0f;
    float turnSpeed = 400.0f;   // degrees per second per unit of axis input
    glm::vec3 moveDirection{0.0f};
    float gravity = 20.0f;

    void Start() override;
    void Update() override;

    template <class F>
    void Reflect(F& f) {
        f("speed", speed);
        f("turnSpeed", turnSpeed);
        f("gravity", gravity);
    }
};

}  // namespace Skyvane
