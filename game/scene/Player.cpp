/*
 * Drives the walker from keyboard axes: Start looks up the controller and animator, and Update
 * then animates, turns and moves it. moveDirection carries its velocity from frame to frame.
 */
#include "game/scene/Player.hpp"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/Time.hpp"

namespace Skyvane {

void Player::Start() {
    controller = gameObject().GetComponent<Engine::CharacterController>();
    anim = gameObject().GetComponentInChildren<Engine::Animator>();
}

void Player::Update() {
    using Engine::Input;
    const float dt = Engine::Time::deltaTime();
    if (Engine::Animator* animator = anim.get()) animator->SetInteger("AnimationPar", Input::GetKey("w") ? 1 : 0);
    // The whole vector is replaced, which also drops built-up fall speed; in the air the last
    // direction persists.
    if (controller->isGrounded()) moveDirection = transform().forward() * Input::GetAxis("Vertical") * speed;
    float turn = Input::GetAxis("Horizontal") * turnSpeed * dt;
    transform().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)) * transform().rotation());
    controller->Move(moveDirection * dt);
    // With gravity 20 and a frame of 0.02 s, y falls by 0.4.
    moveDirection.y -= gravity * dt;
}

}  // namespace Skyvane
