// Bird poses from the animator: each state's shape, the steering bank, smooth cross-fades, and repeatable frames.
#include "game/art/BirdPose.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.hpp"
#include "game/art/BirdMesh.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace Skyvane {
namespace {

using namespace Engine;
using Engine::Testing::SceneTest;

constexpr float kDt = 1.0f / 60.0f;
const int TakeOff = Animator::StringToHash("TakeOff");
const int FlyFlag = Animator::StringToHash("Fly");
const int GlideFlag = Animator::StringToHash("Glide");
const int LandFlag = Animator::StringToHash("Land");
const int HorizontalDirection = Animator::StringToHash("HorizontalDirection");

// Points of the bird mesh, in mesh space, with the bone that carries them.
struct MeshPoint {
    const char* bone;
    glm::vec3 at;
};
const MeshPoint kRightTip{BirdBones::WingTipR, {0.86f, 0.13f, -0.1f}};
const MeshPoint kLeftTip{BirdBones::WingTipL, {-0.86f, 0.13f, -0.1f}};
const MeshPoint kRightShoulder{BirdBones::WingR, {0.16f, 0.1f, 0.0f}};
const MeshPoint kLeftShoulder{BirdBones::WingL, {-0.16f, 0.1f, 0.0f}};
const MeshPoint kFoot{BirdBones::Legs, {0.08f, -0.41f, 0.12f}};
const MeshPoint kBeak{BirdBones::Head, {0.0f, 0.15f, 0.76f}};
const MeshPoint kTailEnd{BirdBones::Tail, {0.24f, 0.1f, -0.78f}};

// A bird as the templates build it: an Animator and a BirdPose on the root, the skinned model on a child.
struct TestBird {
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    BirdPose* pose = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;

    // Where a mesh point is drawn now, through the renderer's own skinning.
    glm::vec3 Where(const MeshPoint& p) {
        int bone = renderer->mesh()->FindBone(p.bone);
        return glm::vec3(renderer->SkinMatrices().at(static_cast<size_t>(bone)) * glm::vec4(p.at, 1.0f));
    }
};

class BirdPoseTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Assets::SetRoot(Assets::DefaultRoot());
        _controller = Assets::Load<AnimatorController>("anim/Bird.json");
        _mesh = std::make_shared<Mesh>(BirdMesh::Build());
    }

    TestBird MakeBird(const std::string& name = "Bird") {
        TestBird b;
        b.root = &scenes().Create(name);
        b.animator = &b.root->AddComponent<Animator>();
        b.animator->SetController(_controller);
        b.pose = &b.root->AddComponent<BirdPose>();  // finds the animator and the renderer itself
        GameObject& avatar = scenes().Create("Avatar", &b.root->transform());
        GameObject& model = scenes().Create("Model", &avatar.transform());
        b.renderer = &model.AddComponent<SkinnedMeshRenderer>();
        b.renderer->SetMesh(_mesh);
        return b;
    }

    void Run(float seconds, float dt = kDt) {
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) Frame(dt);
    }

    std::shared_ptr<AnimatorController> _controller;
    std::shared_ptr<Mesh> _mesh;
};

// What each state looks like over a second of frames: how far the right wing tip travels up and down, how far out
// it reaches, its lowest point, and whether the feet hang down or are tucked up behind.
struct StateShape {
    const char* state;
    float seconds;
    float minStroke, maxStroke;  // range of the tip's height
    float minReach, maxReach;    // farthest the tip gets from the body's centre line
    float minTipHeight;          // lowest the tip gets
    enum Feet { Down, Tucked, Moving } feet;
};

class BirdPoseShapeTest : public BirdPoseTest, public ::testing::WithParamInterface<StateShape> {};

TEST_P(BirdPoseShapeTest, StateHasItsShape) {
    const StateShape& s = GetParam();
    TestBird bird = MakeBird();
    bird.animator->Play(s.state);
    float low = 1e9f, high = -1e9f, reach = 0.0f, footHeight = -1e9f, footBack = 1e9f;
    for (int i = 0, n = int(std::lround(s.seconds / kDt)); i < n; ++i) {
        Frame();
        ASSERT_EQ(bird.animator->CurrentState(), s.state);
        glm::vec3 tip = bird.Where(kRightTip), foot = bird.Where(kFoot);
        low = std::min(low, tip.y);
        high = std::max(high, tip.y);
        reach = std::max(reach, tip.x);
        footHeight = std::max(footHeight, foot.y);
        footBack = std::min(footBack, foot.z);
    }
    SCOPED_TRACE(s.state);
    EXPECT_GE(high - low, s.minStroke);
    EXPECT_LE(high - low, s.maxStroke);
    EXPECT_GE(reach, s.minReach);
    EXPECT_LE(reach, s.maxReach);
    EXPECT_GE(low, s.minTipHeight);
    if (s.feet == StateShape::Down) EXPECT_LT(footHeight, -0.36f) << "feet hang below the body";
    if (s.feet == StateShape::Tucked) {
        EXPECT_GT(footHeight, -0.3f) << "feet are tucked up";
        EXPECT_LT(footBack, -0.05f) << "feet are swung back under the tail";
    }
}

INSTANTIATE_TEST_SUITE_P(States, BirdPoseShapeTest,
                         ::testing::Values(
                             // Perched: wings folded along the body, nearly still; legs down.
                             StateShape{"Idle", 2.0f, 0.0f, 0.06f, 0.0f, 0.5f, -1.0f, StateShape::Down},
                             // Taking off: the deepest strokes of all.
                             StateShape{"TakeOff", 0.95f, 1.1f, 9.0f, 0.6f, 9.0f, -1.0f, StateShape::Moving},
                             // Flying: full strokes with the wings out.
                             StateShape{"Fly", 1.0f, 0.8f, 9.0f, 0.75f, 9.0f, -1.0f, StateShape::Tucked},
                             // Gliding: wings spread wide and held, tips a little above the shoulders.
                             StateShape{"Glide", 2.0f, 0.0f, 0.25f, 0.8f, 9.0f, 0.1f, StateShape::Tucked},
                             // Landing: wings raised high, legs reaching down.
                             StateShape{"Land", 1.5f, 0.0f, 0.5f, 0.0f, 9.0f, 0.55f, StateShape::Down}),
                         [](const auto& info) { return std::string(info.param.state); });

TEST_F(BirdPoseTest, SteeringBanksIntoTheTurnOnlyInFlight) {
    struct Case {
        const char* state;
        float steer;
        float minDip, maxDip;  // right shoulder below the left one (negative: above)
    };
    const Case cases[] = {
        {"Glide", 0.5f, -0.01f, 0.01f},
        {"Glide", 1.0f, 0.12f, 0.25f},    // turning towards +X dips the +X wing
        {"Glide", 0.0f, -0.25f, -0.12f},
        {"Glide", 0.75f, 0.06f, 0.125f},  // half the steering, about half the bank
        {"Fly", 1.0f, 0.12f, 0.25f},
        {"Idle", 1.0f, -0.01f, 0.01f},    // a perched bird sits level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " steer " + std::to_string(c.steer));
        scenes().Clear();
        TestBird bird = MakeBird();
        bird.animator->Play(c.state, 0.0f);
        bird.animator->SetFloat(HorizontalDirection, c.steer);
        Frame();
        float dip = bird.Where(kLeftShoulder).y - bird.Where(kRightShoulder).y;
        EXPECT_GE(dip, c.minDip);
        EXPECT_LE(dip, c.maxDip);
    }
}

// Drives a bird through the game's sequence of parameters at a fine time step and reports the largest move of any
// part of the bird in one step: a state change that pops would move a wing a long way at once.
TEST_F(BirdPoseTest, StateChangesCrossFadeWithoutAJump) {
    constexpr float dt = 1.0f / 480.0f;
    TestBird bird = MakeBird();
    const MeshPoint points[] = {kRightTip, kLeftTip, kFoot, kBeak, kTailEnd};
    float largest = 0.0f;
    std::string where;
    std::vector<glm::vec3> before;
    auto step = [&](float seconds, const char* phase) {
        for (int i = 0, n = int(std::lround(seconds / dt)); i < n; ++i) {
            Frame(dt);
            std::vector<glm::vec3> now;
            for (const MeshPoint& p : points) now.push_back(bird.Where(p));
            for (size_t k = 0; k < now.size() && !before.empty(); ++k) {
                float moved = glm::distance(now[k], before[k]);
                if (moved > largest) {
                    largest = moved;
                    where = std::string(phase) + " " + points[k].bone + " at " + bird.animator->CurrentState();
                }
            }
            before = now;
        }
    };
    step(0.5f, "perched");
    bird.animator->SetTrigger(TakeOff);
    step(1.1f, "take-off");  // into the fade from the take-off to flight
    bird.animator->SetBool(GlideFlag, true);  // cuts into that unfinished fade
    step(0.6f, "glide");
    bird.animator->SetBool(GlideFlag, false);
    bird.animator->SetBool(FlyFlag, true);
    step(0.6f, "fly");
    bird.animator->SetBool(LandFlag, true);
    step(1.0f, "land");
    ASSERT_EQ(bird.animator->CurrentState(), "Land");
    // The take-off's strokes move a tip about 0.045 units in one of these steps; a state change that pops, or a
    // fade cut short that restarts from the wrong pose, moves it more than ten times as far.
    EXPECT_LT(largest, 0.08f) << where;
}

TEST_F(BirdPoseTest, SameInputsGiveTheSamePoseOnEveryBird) {
    TestBird a = MakeBird("A"), b = MakeBird("B");
    for (TestBird* bird : {&a, &b}) bird->animator->SetTrigger(TakeOff);
    Run(0.73f);
    for (TestBird* bird : {&a, &b}) bird->animator->SetFloat(HorizontalDirection, 0.8f);
    Run(0.41f);
    const auto& ma = a.renderer->SkinMatrices();
    const auto& mb = b.renderer->SkinMatrices();
    ASSERT_EQ(ma.size(), mb.size());
    for (size_t i = 0; i < ma.size(); ++i) EXPECT_EQ(ma[i], mb[i]) << "bone " << i;
    // And the pose is the state's pose at the animator's time, not something carried from earlier frames.
    scenes().Clear();
    TestBird c = MakeBird("C");
    c.animator->Play("Fly", 0.3f);
    Frame();
    BirdPose::Values expected = BirdPose::StatePose("Fly", c.animator->NormalizedTime(), true);
    EXPECT_FLOAT_EQ(c.pose->lastPose().wingUp, expected.wingUp);
    EXPECT_FLOAT_EQ(c.pose->lastPose().tipUp, expected.tipUp);
}

TEST_F(BirdPoseTest, UnknownStateRestsAndMissingPartsAreLeftAlone) {
    // A controller with a state this bird has no pose for: the bones sit at their rest places.
    auto other = std::make_shared<AnimatorController>();
    other->states.push_back({"Dance", 1.0f, 1.0f, true});
    other->defaultState = "Dance";
    other->Build();
    TestBird bird = MakeBird();
    bird.animator->SetController(other);
    Frame();
    EXPECT_LT(glm::distance(bird.Where(kRightTip), kRightTip.at), 1e-5f);
    EXPECT_LT(glm::distance(bird.Where(kFoot), kFoot.at), 1e-5f);

    // No animator and no renderer: nothing to pose, and the frame goes on.
    GameObject& bare = scenes().Create("Bare");
    bare.AddComponent<BirdPose>();
    EXPECT_NO_THROW(Frame());
}

}  // namespace
}  // namespace Skyvane
