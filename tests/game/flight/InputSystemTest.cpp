/*
 * Runs InputSystem on player and bot birds and checks the vertical speed, the animator flags and
 * whether a GravityBody is present. The joystick value is copied into the player's MoveInput,
 * while bots bring their own; from there both take the same path. Input other than zero sets a
 * climb or dive speed and removes the GravityBody, and zero input hands the bird over to gravity
 * by making sure it has one. All of this happens only in the Fly state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ecs/Systems.hpp"
#include "game/core/Components.hpp"
#include "game/core/Configuration.hpp"
#include "game/core/GameData.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/InputSystem.hpp"
#include "game/flight/JoystickInput.hpp"
#include "tests/game/flight/FlightScene.hpp"
#include "tests/support/EngineReset.hpp"

namespace Skyvane::Testing {
namespace {

using Engine::Ecs::Entity;

// Birds with upSpeed 10 and downSpeed 10 under a height limit of 10.
class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        sceneData = std::make_shared<SceneData>();
        sceneData->maxHeight = 10.0f;
        // The joystick object is shared with the fixture, so a test steers the player by writing
        // joystick->input before a run.
        systems.Add(std::make_unique<InputSystem>())
            .Inject(&configuration)
            .Inject(sceneData.get())
            .Inject(joystick)
            .Inject(&data);
        systems.Init();
        data.State = GameState::Fly;
    }
    void TearDown() override {
        systems.Destroy();
        ResetEngine();  // the scene goes while the fixture it points into still stands
    }
    // PlayerBird is what sets the player apart for the system: it decides whose MoveInput is
    // overwritten from the joystick. Every bird gets a view of its own, so animator flags never
    // mix between birds.
    Entity NewBird(bool player, float y = 0.0f) {
        const Entity e = world.NewEntity();
        world.Get<Bird>(e).value = &MakeBirdView(player ? "player" : "bot");
        world.Get<MoveInput>(e);
        world.Get<Position>(e).y = y;
        world.Get<Speed>(e) = Speed{10.0f, 0.0f, 10.0f, 10.0f};
        if (player) world.Get<PlayerBird>(e);
        return e;
    }
    Engine::Animator& Animator(Entity e) { return *world.Get<Bird>(e).value->Animator; }

    Configuration configuration;
    std::shared_ptr<SceneData> sceneData;
    std::shared_ptr<JoystickInput> joystick = std::make_shared<JoystickInput>();
    GameData data;
    Engine::Ecs::World world;
    Engine::Ecs::Systems systems{world};
};

TEST_F(InputSystemTest, JoystickSetsClimbDiveOrFall) {
    enum class Anim { Fly, Glide, Unchanged };
    struct Case {
        const char* what;
        float input, y;
        // An empty optional means the bird has no GravityBody, which differs from having one with
        // fall speed 0.
        std::optional<float> fallBefore;  // GravityBody present before the run, with this fall speed
        float vertical;                   // expected Speed.vertical (it starts at 3)
        Anim anim;
        std::optional<float> fallAfter;
    };
    // Vertical speed is input times 10, so 0.5 gives 5 and -0.5 gives -5. Even 0.001 counts as
    // input and gives 0.01, so there is no dead zone of that size. With y at 10 or more a climb
    // leaves speed and animation alone but still removes the GravityBody, whereas a dive works as
    // usual. Letting go keeps an existing fall speed and otherwise starts one at 0.
    const Case cases[] = {
        {"half climb", 0.5f, 0.0f, std::nullopt, 5.0f, Anim::Fly, std::nullopt},
        {"climb stops falling", 1.0f, 0.0f, -4.0f, 10.0f, Anim::Fly, std::nullopt},
        {"tiny input holds gravity off", 0.001f, 0.0f, -4.0f, 0.01f, Anim::Fly, std::nullopt},
        {"full dive", -1.0f, 0.0f, -4.0f, -10.0f, Anim::Glide, std::nullopt},
        {"let go falls from rest", 0.0f, 0.0f, std::nullopt, 0.0f, Anim::Glide, 0.0f},
        {"still let go keeps falling", 0.0f, 0.0f, -4.0f, 0.0f, Anim::Glide, -4.0f},
        {"climb at the limit keeps speed", 0.5f, 10.0f, -4.0f, 3.0f, Anim::Unchanged, std::nullopt},
        {"climb above the limit", 0.5f, 12.0f, std::nullopt, 3.0f, Anim::Unchanged, std::nullopt},
        {"dive above the limit", -0.5f, 12.0f, std::nullopt, -5.0f, Anim::Glide, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Entity bird = NewBird(true, c.y);
        // No row's input times 10 gives 3, so finding 3 afterwards proves the speed was not
        // written.
        world.Get<Speed>(bird).vertical = 3.0f;
        if (c.fallBefore) world.Get<GravityBody>(bird).currentGravity = *c.fallBefore;
        // An animation state the case does not produce, to see whether it is touched.
        BirdView& view = *world.Get<Bird>(bird).value;
        if (c.anim == Anim::Fly) view.PlayGlide();
        else view.PlayFly();
        // In the Unchanged rows the view was put into Fly just above, so this is true and a switch
        // to gliding would show.
        const bool flyBefore = Animator(bird).GetBool("Fly");
        joystick->input = c.input;

        systems.Run();

        EXPECT_EQ(world.Get<MoveInput>(bird).value, c.input);
        EXPECT_FLOAT_EQ(world.Get<Speed>(bird).vertical, c.vertical);
        const bool fly = Animator(bird).GetBool("Fly"), glide = Animator(bird).GetBool("Glide");
        switch (c.anim) {
            case Anim::Fly: EXPECT_TRUE(fly && !glide); break;
            case Anim::Glide: EXPECT_TRUE(glide && !fly); break;
            case Anim::Unchanged: EXPECT_EQ(fly, flyBefore); break;
        }
        const GravityBody* body = world.TryGet<GravityBody>(bird);
        // Stops the test on a mismatch, so the fall speed below is read only when both the body
        // and the expected value exist.
        ASSERT_EQ(body != nullptr, c.fallAfter.has_value());
        if (body) {
            EXPECT_EQ(body->currentGravity, *c.fallAfter);
        }
        // The world is shared by all rows; without this, earlier birds would be steered along with
        // the next one.
        world.DelEntity(bird);
    }
}

TEST_F(InputSystemTest, BotsKeepTheirOwnInputAndBirdsWithoutSpeedGetOne) {
    const Entity player = NewBird(true);
    const Entity bot = NewBird(false);
    // Differs in sign from the joystick's 1.0, so a bot steered by the joystick would climb at 10
    // instead of diving at -5.
    world.Get<MoveInput>(bot).value = -0.5f;  // set by the bot logic
    const Entity bare = NewBird(false);
    // NewBird gives every bird a Speed, so it is taken away again to make the system add one.
    world.Del<Speed>(bare);
    // Zero input lets the check rest on the GravityBody, whatever values the added Speed starts
    // with.
    world.Get<MoveInput>(bare).value = 0.0f;
    joystick->input = 1.0f;

    systems.Run();

    EXPECT_EQ(world.Get<Speed>(player).vertical, 10.0f);
    EXPECT_EQ(world.Get<MoveInput>(bot).value, -0.5f);
    EXPECT_EQ(world.Get<Speed>(bot).vertical, -5.0f);
    ASSERT_TRUE(world.Has<Speed>(bare));
    EXPECT_TRUE(world.Has<GravityBody>(bare));
}

TEST_F(InputSystemTest, GravityFollowsTheInputFrameByFrame) {
    const Entity bird = NewBird(true);
    // Covers both changes of direction: two zeros in a row keep the body, a climb removes it, the
    // next zero adds it again and a dive removes it once more.
    const float inputs[] = {0.0f, 0.0f, 0.4f, 0.0f, -0.2f};
    const bool falling[] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) {
        joystick->input = inputs[i];
        systems.Run();
        EXPECT_EQ(world.Has<GravityBody>(bird), falling[i]) << "frame " << i;
        if (falling[i]) world.Get<GravityBody>(bird).currentGravity -= 1.0f;  // as gravity would
    }
}

TEST_F(InputSystemTest, NothingOutsideFly) {
    for (GameState state : {GameState::None, GameState::BeforeFly, GameState::Dead, GameState::FinishAnimation,
                            GameState::Win}) {
        data.State = state;
        const Entity bird = NewBird(true);
        world.Get<Speed>(bird).vertical = 3.0f;
        // In Fly, zero input would overwrite MoveInput with 0, set the vertical speed to 0 and add
        // a GravityBody. The starting values 0.7 and 3 and the missing body make each of these
        // visible.
        joystick->input = 0.0f;
        world.Get<MoveInput>(bird).value = 0.7f;
        systems.Run();
        EXPECT_EQ(world.Get<MoveInput>(bird).value, 0.7f);
        EXPECT_EQ(world.Get<Speed>(bird).vertical, 3.0f);
        EXPECT_FALSE(world.Has<GravityBody>(bird));
        world.DelEntity(bird);
    }
}

}  // namespace
}  // namespace Skyvane::Testing
