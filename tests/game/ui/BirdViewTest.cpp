/*
 * Drives one BirdView and reads each effect where it lands: the avatar's transform, the renderer's
 * property block and material, the animator, or components on the bird's entity. The fixture makes
 * the bird and gives it an entity by hand, which the path and contact methods need as their
 * target. Methods that depend on time read the current frame's delta, so a test sets it with
 * BeginFrame before the call. Routines such as fades and the delayed take-off then advance through
 * Frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/render/Shader.hpp"
#include "game/core/Components.hpp"
#include "tests/game/race/RaceFixture.hpp"

namespace Skyvane {
namespace {

using Engine::Shader;

// Gives each test a fresh bird tied to a live entity in the fixture's world.
class BirdViewTest : public Testing::RaceFixture {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        view = &MakeBird();
        view->Entity = world->NewEntity();
    }
    // Asking the renderer for its material creates the bird's own copy on first use, so this call
    // has a side effect.
    Engine::Material& material() { return view->renderer->material(); }
    // Opacity is kept as the alpha of a colour in the property block, not in the material, so it
    // is read from there.
    float BlockAlpha() { return view->colorPropertyBlock()->GetColor(BirdView::BaseColor).a; }

    BirdView* view = nullptr;
};

// ---- steering -----------------------------------------------------------------------------------------

struct TurnCase {
    float n;          // steering value handed to SetHorizontalDirection
    float startY;     // avatar rotation's y before the frame
    float expectedY;  // after one frame of 0.1 s with birdTurnStep 1 (step 0.1)
};

// Runs one steering frame for each TurnCase. The target for y is (n - 0.5) / 2, and y moves
// towards it by at most birdTurnStep times the frame time.
class BirdViewTurnTest : public BirdViewTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(BirdViewTurnTest, MovesTheQuaternionYTowardsItsTargetAtTheTurnRate) {
    const TurnCase c = GetParam();
    Engine::Transform& avatar = view->birdAvatar->transform();
    // This quaternion is deliberately not of unit length. If steering normalised it, the exact
    // checks of x, z and w below would fail.
    avatar.SetLocalRotation(glm::quat(0.9f, 0.1f, c.startY, -0.2f));  // w, x, y, z
    view->birdTurnStep = 1.0f;
    // The step size comes from this frame time, so it must be set before the steering call.
    Engine::Time::BeginFrame(0.1f);

    view->SetHorizontalDirection(c.n);

    const glm::quat q = avatar.localRotation();
    EXPECT_NEAR(q.y, c.expectedY, 1e-6f);
    // Only y is steered; the other components are written back as they were.
    EXPECT_EQ(q.x, 0.1f);
    EXPECT_EQ(q.z, -0.2f);
    EXPECT_EQ(q.w, 0.9f);
    // The animator gets the steering value as it was passed in, not the target worked out from it.
    EXPECT_EQ(view->Animator->GetFloat("HorizontalDirection"), c.n);
}

// The cases approach the target from both sides, with a full step and with less than one. In the
// fourth, 0.2 + 0.1 would overshoot to 0.3, so y stops at 0.25; in the last, 0.3 - 0.1 = 0.2 is
// still above the target of 0.125.
INSTANTIATE_TEST_SUITE_P(Rates, BirdViewTurnTest,
                         ::testing::Values(TurnCase{1.0f, 0.0f, 0.1f},     // towards +0.25, one full step
                                           TurnCase{0.0f, 0.0f, -0.1f},    // towards -0.25, one full step
                                           TurnCase{0.5f, 0.2f, 0.1f},     // straight: back towards 0
                                           TurnCase{1.0f, 0.2f, 0.25f},    // within a step: lands on the target
                                           TurnCase{0.5f, -0.05f, 0.0f},   // within a step of straight
                                           TurnCase{0.75f, 0.3f, 0.2f}));  // target 0.125 from above

TEST_F(BirdViewTest, SteeringSettlesOnAQuarterAndStaysThere) {
    view->birdTurnStep = 1.0f;
    std::vector<float> ys;
    for (int frame = 0; frame < 5; ++frame) {
        Engine::Time::BeginFrame(0.1f);
        view->SetHorizontalDirection(1.0f);
        ys.push_back(view->birdAvatar->transform().localRotation().y);
    }
    EXPECT_NEAR(ys[0], 0.1f, 1e-6f);
    EXPECT_NEAR(ys[1], 0.2f, 1e-6f);
    // The third step would reach 0.3 and is cut to the target. From then on y equals 0.25 exactly,
    // so no tolerance is needed, unlike for the two sums before it.
    EXPECT_EQ(ys[2], 0.25f);
    EXPECT_EQ(ys[4], 0.25f);
}

// ---- opacity ------------------------------------------------------------------------------------------

TEST_F(BirdViewTest, TranslucentThenOpaqueSwitchesOnlyTheBirdsOwnMaterial) {
    // The shared material and its queue are noted before the bird gets its own copy, to show later
    // that they did not change.
    const std::shared_ptr<Engine::Material> shared = view->renderer->sharedMaterialPtr();
    const int sharedQueue = shared->renderQueue();
    material();  // the bird's own copy exists from now on
    // The keyword is switched on first; otherwise the check that SetOpacity turns it off would
    // pass on an untouched material.
    material().EnableKeyword(Shader::AlphaPremultiplyKeyword);

    view->SetOpacity(0.6f);

    const Engine::MaterialPropertyBlock& block = view->renderer->propertyBlock();
    EXPECT_EQ(block.GetColor(BirdView::BaseColor), glm::vec4(1.0f, 1.0f, 1.0f, 0.6f));
    EXPECT_EQ(block.GetFloat(BirdView::Surface), 1.0f);
    EXPECT_EQ(material().GetTag("RenderType"), "Transparent");
    EXPECT_EQ(material().GetInt(BirdView::SrcBlend), 5);
    EXPECT_EQ(material().GetInt(BirdView::DstBlend), 10);
    EXPECT_EQ(material().GetInt(BirdView::ZWrite), 0);
    EXPECT_FALSE(material().IsKeywordEnabled(Shader::AlphaPremultiplyKeyword));
    EXPECT_EQ(material().renderQueue(), 3000);
    EXPECT_FALSE(material().GetShaderPassEnabled(Shader::ShadowCasterPass));
    // Changing the shared material would alter whatever else is drawn with it, so its queue and
    // shadow pass must be as before.
    EXPECT_EQ(shared->renderQueue(), sharedQueue);
    EXPECT_TRUE(shared->GetShaderPassEnabled(Shader::ShadowCasterPass));

    // Full opacity resets only part of the set-up: the colour, the surface value, the tag and the
    // queue.
    view->SetOpacity(1.0f);

    const Engine::MaterialPropertyBlock& opaque = view->renderer->propertyBlock();
    EXPECT_EQ(opaque.GetColor(BirdView::BaseColor), glm::vec4(1.0f));
    EXPECT_EQ(opaque.GetFloat(BirdView::Surface), 0.0f);
    EXPECT_EQ(material().GetTag("RenderType"), "");
    EXPECT_EQ(material().renderQueue(), 2000);
    // Blending, depth writes and the shadow pass stay as the translucent set-up left them.
    EXPECT_EQ(material().GetInt(BirdView::SrcBlend), 5);
    EXPECT_EQ(material().GetInt(BirdView::DstBlend), 10);
    EXPECT_EQ(material().GetInt(BirdView::ZWrite), 0);
    EXPECT_FALSE(material().GetShaderPassEnabled(Shader::ShadowCasterPass));
}

TEST_F(BirdViewTest, OpacityAnimationOfNoDurationSetsTheTargetAtOnce) {
    view->SetOpacity(0.6f);
    Engine::Time::BeginFrame(0.1f);
    // No Frame call follows, so the routine has to apply its target within StartRoutine itself
    // when the duration is 0.
    view->StartRoutine(view->OpacityAnimation(0.3f, 0.0f));
    EXPECT_EQ(BlockAlpha(), 0.3f);
    EXPECT_TRUE(view->gameObject().activeSelf());

    // A target of 0 also switches the object off, while the 0.3 above left it active.
    view->StartRoutine(view->OpacityAnimation(0.0f, 0.0f));
    EXPECT_EQ(BlockAlpha(), 0.0f);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

TEST_F(BirdViewTest, BotFadesInLinearlyThenOutAndSwitchesOff) {
    view->BotOpacity = 0.6f;
    view->BotOpacityTime = 2.0f;
    // One frame of 0.5 s out of 2 s adds a quarter of 0.6, so alpha rises by 0.15 a frame.
    Engine::Time::BeginFrame(0.5f);
    view->PlayBotShowAnimation();
    // The first value is taken before any frame has passed and must be 0: starting the fade uses
    // up no time.
    std::vector<float> alphas{BlockAlpha()};
    for (int frame = 0; frame < 5; ++frame) {
        Frame(0.5f);
        alphas.push_back(BlockAlpha());
    }
    // Four frames reach 0.6, and the fifth shows that alpha stays there without overshooting.
    const std::vector<float> expected{0.0f, 0.15f, 0.3f, 0.45f, 0.6f, 0.6f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-6f) << "step " << i;
    // The bot's final opacity is below 1, so its material stays in the translucent queue after the
    // fade.
    EXPECT_EQ(material().renderQueue(), 3000);

    view->PlayBotHideAnimation();
    // Four frames cover the full 2 s, and the loop ends early once the bird has switched itself
    // off.
    for (int frame = 0; frame < 4 && view->gameObject().activeSelf(); ++frame) Frame(0.5f);
    EXPECT_EQ(BlockAlpha(), 0.0f);
    EXPECT_FALSE(view->gameObject().activeSelf());
}

// ---- the start of the path ----------------------------------------------------------------------------

struct StartCase {
    float time;
    int index;
    float distance;
};

// Runs StartFlyEntity once for each StartCase, on a path whose leg lengths are whole numbers, so
// distances can be compared exactly.
class BirdViewStartTest : public BirdViewTest, public ::testing::WithParamInterface<StartCase> {};

// Four points with legs 3, 4 and 2: the index is 4 x time rounded half to even, then held to 0..3.
TEST_P(BirdViewStartTest, PutsTheBirdOnTheRoundedPointWithTheLengthUpToIt) {
    const StartCase c = GetParam();
    Path& path = world->Get<Path>(view->Entity);
    path.Points = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 2}};
    // Leftover values from an earlier flight must be overwritten, not added to: for index 2 the
    // distance is 3 + 4 = 7, not 62.
    world->Get<CurrentRelativePosition>(view->Entity) = CurrentRelativePosition{2, {9, 9, 9}, 55.0f};

    view->StartFlyEntity(c.time);

    const CurrentRelativePosition& at = world->Get<CurrentRelativePosition>(view->Entity);
    EXPECT_EQ(at.Index, c.index);
    EXPECT_EQ(at.Point, path.Points[static_cast<size_t>(c.index)]);
    EXPECT_EQ(at.DistanceFromStart, c.distance);
}

// The fractions in eighths are exact in binary, so 1.5, 2.5 and 3.5 are true halves and really
// test the rounding. A time of 0.1 gives 0.4 and rounds to 0, and -1 gives -4 and is held at 0.
INSTANTIATE_TEST_SUITE_P(Fractions, BirdViewStartTest,
                         ::testing::Values(StartCase{0.0f, 0, 0.0f}, StartCase{1.0f, 3, 9.0f},  // end: whole length
                                           StartCase{0.375f, 2, 7.0f},                          // 1.5 -> 2
                                           StartCase{0.625f, 2, 7.0f},                          // 2.5 -> 2
                                           StartCase{0.875f, 3, 9.0f},                          // 3.5 -> 4 -> 3
                                           StartCase{0.1f, 0, 0.0f}, StartCase{-1.0f, 0, 0.0f}));

TEST_F(BirdViewTest, StartAtZeroEqualsStartOfPath) {
    Path& path = world->Get<Path>(view->Entity);
    path.Points = {{1, 2, 3}, {4, 2, 3}};
    view->StartFlyEntity(0.0f);
    // This is a copy, not a reference, because the component is deleted on the next line.
    const CurrentRelativePosition atZero = world->Get<CurrentRelativePosition>(view->Entity);
    // With the component gone, the call without a time has to write it anew, so old values cannot
    // make the comparison pass.
    world->Del<CurrentRelativePosition>(view->Entity);

    view->StartFlyEntity();

    const CurrentRelativePosition& atStart = world->Get<CurrentRelativePosition>(view->Entity);
    EXPECT_EQ(atStart.Index, atZero.Index);
    EXPECT_EQ(atStart.Point, atZero.Point);
    EXPECT_EQ(atStart.DistanceFromStart, atZero.DistanceFromStart);
    // The two starts could agree and both be wrong, so the point is also checked against the
    // path's first one.
    EXPECT_EQ(atStart.Point, glm::vec3(1, 2, 3));
}

TEST_F(BirdViewTest, TakeOffStartsThePathAfterTheDelayOfGameTime) {
    world->Get<Path>(view->Entity).Points = {{0, 0, 0}, {0, 0, 5}};
    view->BeforeFlyDelay = 1.2f;
    Engine::Time::BeginFrame(0.1f);
    view->StartFlight();
    // The take-off trigger fires at once, so the state machine leaves Idle on its next tick.
    view->Animator->Tick(0.0f);
    EXPECT_EQ(view->Animator->CurrentState(), "TakeOff");

    // Eleven frames are still short of the 1.2 s delay, so the bird must have no position on the
    // path yet.
    for (int frame = 1; frame <= 11; ++frame) Frame(0.1f);  // 1.1 s after the tap
    EXPECT_FALSE(world->Has<CurrentRelativePosition>(view->Entity));
    Frame(0.1f);
    // Twelve sums of 0.1f may fall just short of 1.2 or just past it, so the check waits for one
    // more frame.
    Frame(0.1f);  // 1.3 s
    ASSERT_TRUE(world->Has<CurrentRelativePosition>(view->Entity));
    EXPECT_EQ(world->Get<CurrentRelativePosition>(view->Entity).Index, 0);
}

// ---- animation and effects ----------------------------------------------------------------------------

TEST_F(BirdViewTest, FlyAndGlideExcludeEachOtherAndLandingSticks) {
    Engine::Animator& animator = *view->Animator;
    // Each of the two calls has to set its own flag and clear the other, so both directions are
    // tried.
    view->PlayFly();
    EXPECT_TRUE(animator.GetBool(BirdView::Fly));
    EXPECT_FALSE(animator.GetBool(BirdView::Glide));
    view->PlayGlide();
    EXPECT_TRUE(animator.GetBool(BirdView::Glide));
    EXPECT_FALSE(animator.GetBool(BirdView::Fly));
    // Once landing has begun, a later PlayFly must not clear the Land flag.
    view->StartLanding();
    view->PlayFly();
    EXPECT_TRUE(animator.GetBool(BirdView::Land));
}

TEST_F(BirdViewTest, IdleIsPlayedAtOnceFromAnyState) {
    view->PlayForceStart();
    // A tick of zero length lets the state machine take its transition without moving the
    // animation forward.
    view->Animator->Tick(0.0f);
    ASSERT_EQ(view->Animator->CurrentState(), "Fly");
    // No tick follows, so PlayIdle has to change the state itself and not wait for a transition.
    view->PlayIdle();
    EXPECT_EQ(view->Animator->CurrentState(), "Idle");
}

TEST_F(BirdViewTest, HeadTextAndHitParticles) {
    ASSERT_FALSE(view->headText->gameObject().activeSelf());
    view->ShowHeadText("2nd");
    // This also fails if a parent of the text is inactive, which activeSelf would not show.
    EXPECT_TRUE(view->headText->gameObject().activeInHierarchy());
    EXPECT_EQ(view->headText->text(), "2nd");

    EXPECT_FALSE(view->hitParticleSystem->isPlaying());
    view->PlayHitParticles();
    EXPECT_TRUE(view->hitParticleSystem->isPlaying());
}

// ---- contacts -----------------------------------------------------------------------------------------

TEST_F(BirdViewTest, EnteringATriggerLeavesThatColliderOnTheBirdsEntity) {
    // The rock stays at its default position, which has to overlap the bird for the physics step
    // to report a contact.
    Engine::GameObject& obstacle = Engine::SceneManager::Instance().Create("Rock");
    obstacle.SetTag("Death");
    obstacle.AddComponent<Engine::BoxCollider>().isTrigger = true;

    // The contact comes from the physics step here; the view's handler is not called directly.
    Engine::PhysicsScene::Instance().Step(1.0f / 60.0f);

    const OnTriggerEnterEvent* contact = world->TryGet<OnTriggerEnterEvent>(view->Entity);
    ASSERT_NE(contact, nullptr);
    // The event keeps the object that was touched, not its collider.
    EXPECT_EQ(contact->other.get(), &obstacle);
}

TEST_F(BirdViewTest, ALaterContactOfTheSameKindReplacesThePendingOne) {
    auto& scenes = Engine::SceneManager::Instance();
    Engine::GameObject& first = scenes.Create("First");
    Engine::GameObject& second = scenes.Create("Second");
    auto& firstCollider = first.AddComponent<Engine::BoxCollider>();
    auto& secondCollider = second.AddComponent<Engine::BoxCollider>();

    view->OnTriggerEnter(firstCollider);
    view->OnTriggerEnter(secondCollider);
    EXPECT_EQ(world->Get<OnTriggerEnterEvent>(view->Entity).other.get(), &second);
    // An entity holds one component of a kind, so the second contact overwrites the first and the
    // count stays at 1.
    EXPECT_EQ(world->CountOf<OnTriggerEnterEvent>(), 1u);

    Engine::Collision hit;
    hit.gameObject = Engine::Ref<Engine::GameObject>(&first);
    hit.point = {1, 2, 3};
    hit.normal = {0, 1, 0};
    view->OnCollisionEnter(hit);
    // Only the object changes between the two collisions, so the point and normal checked below
    // are the same for both.
    hit.gameObject = Engine::Ref<Engine::GameObject>(&second);
    view->OnCollisionEnter(hit);
    const CollisionInfo& info = world->Get<OnCollisionEnterEvent>(view->Entity).other;
    EXPECT_EQ(info.other.get(), &second);
    EXPECT_EQ(info.point, glm::vec3(1, 2, 3));
    EXPECT_EQ(info.normal, glm::vec3(0, 1, 0));
}

TEST_F(BirdViewTest, ABirdWithoutALiveEntityReportsNothing) {
    Engine::GameObject& other = Engine::SceneManager::Instance().Create("Other");
    auto& collider = other.AddComponent<Engine::BoxCollider>();
    // The view still holds the old entity handle, and its contact methods must notice that the
    // entity is gone.
    world->DelEntity(view->Entity);
    // Counted after the deletion, so any rise would mean that a report had created an entity.
    const size_t entities = world->EntityCount();

    view->OnTriggerEnter(collider);
    view->OnCollisionEnter(Engine::Collision{});

    EXPECT_EQ(world->EntityCount(), entities);
    EXPECT_EQ(world->CountOf<OnTriggerEnterEvent>(), 0u);
}

}  // namespace
}  // namespace Skyvane
