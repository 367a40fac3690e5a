/*
 * Drives a Player on a character controller over flat ground with fixed steps of 1/60 s and a fed
 * "w" key. Frame sets the clock, steps the physics by the same time, then runs the scene's
 * updates, so the movement is repeatable. The key is fed once and counts as held for the frames
 * that follow.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "game/scene/Player.hpp"

namespace Skyvane {
namespace {

using Engine::SceneManager;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& ground = SceneManager::Instance().Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at y = 0.
        ground.transform().SetLocalPosition({0, -0.5f, 0});
        ground.AddComponent<Engine::BoxCollider>().size = {200, 1, 200};
        auto& walker = SceneManager::Instance().Create("Walker");
        walker.AddComponent<Engine::CharacterController>();
        player = &walker.AddComponent<Player>();
        player->speed = 6.0f;
    }
    void Frame() {
        Engine::Time::BeginFrame(1.0f / 60.0f);
        Engine::PhysicsScene::Instance().Step(1.0f / 60.0f);
        SceneManager::Instance().StartAndUpdate();
        SceneManager::Instance().EndOfFrame();
    }
    Player* player = nullptr;
};

TEST_F(PlayerTest, FallsFasterWhileAirborneKeepingItsTakeOffMotion) {
    // High enough to stay airborne for all 31 frames; a landing would end the growing drops.
    player->transform().SetPosition({0, 20, 0});
    Engine::Input::FeedKey("w", true);
    Frame();  // starts in the air: no forward motion taken up
    float lastY = player->transform().position().y;
    float lastDrop = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frame();
        float y = player->transform().position().y;
        float drop = lastY - y;
        EXPECT_GT(drop, lastDrop) << "frame " << i;
        lastDrop = drop;
        lastY = y;
    }
    EXPECT_FLOAT_EQ(player->transform().position().z, 0.0f);
}

TEST_F(PlayerTest, WalksForwardOnTheGroundAndStaysOnIt) {
    player->transform().SetPosition({0, 1.05f, 0});
    for (int i = 0; i < 30; ++i) Frame();  // settle onto the ground
    ASSERT_TRUE(player->controller->isGrounded());
    float startZ = player->transform().position().z;
    Engine::Input::FeedKey("w", true);
    for (int i = 0; i < 60; ++i) Frame();
    // 60 frames of 1/60 s at speed 6 make 6 units, measured from where the walker stood after
    // settling.
    EXPECT_NEAR(player->transform().position().z - startZ, 6.0f, 0.5f);
    EXPECT_NEAR(player->transform().position().y, 1.0f, 0.15f);
}

}  // namespace
}  // namespace Skyvane
