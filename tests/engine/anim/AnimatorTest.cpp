// The bird's animation state machine: triggers, bools and exit times move it between its named states.
#include "engine/anim/Animator.hpp"

#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.hpp"
#include "engine/assets/Assets.hpp"
#include "engine/assets/ComponentRegistry.hpp"
#include "tests/engine/scene/SceneTestSupport.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Parameter ids, hashed once for all the tests here. The animator's calls accept either such an id
// or the plain name.
const int TakeOff = Animator::StringToHash("TakeOff");
const int Fly = Animator::StringToHash("Fly");
const int Glide = Animator::StringToHash("Glide");
const int Land = Animator::StringToHash("Land");
const int HorizontalDirection = Animator::StringToHash("HorizontalDirection");
const int ForceStart = Animator::StringToHash("ForceStart");

constexpr float kDt = 1.0f / 60.0f;

// A bird object whose animator runs the game's bird controller, read through the scene-file path.
class BirdAnimatorTest : public SceneTest {
protected:
    Animator* animator = nullptr;
    std::vector<std::string> warnings;
    // The log sink is shared beyond this fixture, so the one found here is kept and put back in
    // TearDown.
    Log::Sink previousSink;

    // The asset root and the component registration come before the animator is added, because its
    // field names a controller file to load. The log sink is replaced last, so warnings holds only
    // what the test bodies cause.
    void SetUp() override {
        SceneTest::SetUp();
        Assets::SetRoot(Assets::DefaultRoot());
        RegisterAnimComponents();
        GameObject& bird = scenes().Create("Bird");
        nlohmann::json fields = {{"Controller", "anim/Bird.json"}};
        LoadContext context("test");
        FieldReader reader(fields, context, "/components/0");
        animator = static_cast<Animator*>(&ComponentRegistry::Add(bird, "Animator", reader));
        previousSink = Log::SetSink([this](Log::Level level, const std::string& message) {
            if (level == Log::Level::Warning) warnings.push_back(message);
        });
    }
    void TearDown() override {
        // The installed sink captures this fixture; left in place, it would write into warnings
        // after the fixture is gone.
        Log::SetSink(previousSink);
        SceneTest::TearDown();
    }
    void Run(float seconds) {
        // Rounds to whole ticks: 0.5 s makes 30 of them, and the time really simulated can differ
        // from the request by up to half a tick.
        for (int i = 0, n = int(std::lround(seconds / kDt)); i < n; ++i) animator->Tick(kDt);
    }
};

TEST_F(BirdAnimatorTest, StartsIdleWithTheParameterDefaults) {
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // No previous state and a full weight: nothing is being blended at the start.
    EXPECT_EQ(animator->PreviousState(), "");
    EXPECT_FLOAT_EQ(animator->BlendWeight(), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat(HorizontalDirection), 0.5f);
    EXPECT_FALSE(animator->GetBool(Fly));
}

TEST_F(BirdAnimatorTest, TakeOffTriggerIsUsedOnceThenTheTakeOffRunsIntoFlight) {
    animator->SetTrigger(TakeOff);
    animator->Tick(kDt);
    EXPECT_EQ(animator->CurrentState(), "TakeOff");
    EXPECT_EQ(animator->PreviousState(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_FALSE(animator->GetTrigger(TakeOff)) << "the transition used the trigger up";

    // Back to Idle at once: the used trigger does not start a second take-off.
    animator->Play("Idle");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.0f);
    // 30 ticks in Idle give a leftover trigger ample chance to fire.
    Run(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetTrigger(TakeOff);
    animator->Tick(kDt);
    ASSERT_EQ(animator->CurrentState(), "TakeOff");
    Run(0.075f);  // halfway through the 0.15 s cross-fade
    // 0.075 s is 4.5 ticks, so 4 or 5 are run: a weight of about 0.44 or 0.56. The tolerance of
    // 0.07 covers both.
    EXPECT_NEAR(animator->BlendWeight(), 0.5f, 0.07f);
    // 54 more ticks make 58 or 59 since the switch, just short of the 60 in one second. The 6
    // ticks of the next Run go past it.
    Run(0.9f);
    EXPECT_EQ(animator->CurrentState(), "TakeOff") << "still taking off before its 1 s length";
    Run(0.1f);
    EXPECT_EQ(animator->CurrentState(), "Fly");
    EXPECT_EQ(animator->PreviousState(), "TakeOff");
}

TEST_F(BirdAnimatorTest, FlyAndGlideFollowTheirBoolsAndLandHolds) {
    animator->SetTrigger(ForceStart);
    animator->Tick(kDt);
    ASSERT_EQ(animator->CurrentState(), "Fly");
    EXPECT_FALSE(animator->IsInTransition()) << "force start cuts straight into flight";

    // Both flags change before the tick, so the machine sees the new pair together and never the
    // state between.
    animator->SetBool(Glide, true);
    animator->SetBool(Fly, false);
    animator->Tick(kDt);
    EXPECT_EQ(animator->CurrentState(), "Glide");
    Run(1.0f);
    EXPECT_EQ(animator->CurrentState(), "Glide");

    animator->SetBool(Fly, true);
    animator->SetBool(Glide, false);
    animator->Tick(kDt);
    EXPECT_EQ(animator->CurrentState(), "Fly");

    // Fly is still on here, so Land has to end the flight despite that flag.
    animator->SetBool(Land, true);
    animator->Tick(kDt);
    EXPECT_EQ(animator->CurrentState(), "Land");
    Run(2.0f);
    // Land is not restarted while its flag stays on, and a late force start does not leave it.
    animator->SetTrigger(ForceStart);
    Run(0.5f);
    EXPECT_EQ(animator->CurrentState(), "Land");
    // Normalized time keeps counting past 1 instead of wrapping, so a value above 2 shows that
    // Land has played on without a restart.
    EXPECT_GT(animator->NormalizedTime(), 2.0f);
}

TEST_F(BirdAnimatorTest, PlaySwitchesAtOnceEvenDuringACrossFade) {
    animator->SetTrigger(ForceStart);
    animator->Tick(kDt);
    animator->SetBool(Glide, true);
    animator->Tick(kDt);
    ASSERT_TRUE(animator->IsInTransition());
    // Cleared before Play, so the final tick tests Idle without a Glide request pending.
    animator->SetBool(Glide, false);
    animator->Play("Idle");
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->IsInTransition());
    // Play drops the fade instead of starting one, so Idle has full weight at once.
    EXPECT_FLOAT_EQ(animator->BlendWeight(), 1.0f);
    animator->Tick(kDt);
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

// A controller put straight into the field (as a scene file does) is read as it will start, without the readers
// changing anything, and runs from the next tick.
TEST_F(BirdAnimatorTest, AControllerSetOnItsFieldIsReadAsItWillStartAndRunsFromTheNextTick) {
    // Moves the old machine away from its start and its defaults, so the values read after the
    // swap cannot be leftovers: Fly against Perch, 0.9 against 0.25.
    animator->SetTrigger(ForceStart);
    animator->SetFloat(HorizontalDirection, 0.9f);
    animator->Tick(kDt);
    ASSERT_EQ(animator->CurrentState(), "Fly");

    auto perch = std::make_shared<AnimatorController>();
    perch->parameters = {{"HorizontalDirection", AnimatorParameterType::Float, 0.25f}};
    perch->states = {{"Perch", 1.0f}, {"Hop", 0.5f}};
    perch->defaultState = "Perch";
    // No conditions and an exit time of 1: Perch leaves for Hop after one full length, which is 1
    // s.
    perch->transitions = {{"Perch", "Hop", {}, 1.0f}};
    // Called once the lists are filled, since this controller is put together in code rather than
    // read from a file.
    perch->Build();
    animator->Controller.asset = perch;
    // Through a const reference only const members can be called, so these checks cannot tick or
    // otherwise drive the animator.
    const Animator& reader = *animator;
    EXPECT_EQ(reader.CurrentState(), "Perch");
    EXPECT_EQ(reader.PreviousState(), "");
    EXPECT_FALSE(reader.IsInTransition());
    EXPECT_FLOAT_EQ(reader.NormalizedTime(), 0.0f);
    EXPECT_FLOAT_EQ(reader.GetFloat(HorizontalDirection), 0.25f);
    // Fly belongs to the bird's controller and not to this one. Asking about it must not log a
    // warning either, as the check below shows.
    EXPECT_FALSE(reader.HasParameter(Fly));
    EXPECT_TRUE(warnings.empty());

    // 63 ticks, a little past the 1 s that Perch lasts.
    Run(1.05f);
    EXPECT_EQ(animator->CurrentState(), "Hop") << "the new machine ran from its own start";
    EXPECT_EQ(animator->PreviousState(), "Perch");
    animator->SetFloat(HorizontalDirection, 0.75f);
    EXPECT_FLOAT_EQ(animator->GetFloat(HorizontalDirection), 0.75f);
}

TEST_F(BirdAnimatorTest, UnknownNamesAndWrongTypesAreIgnoredWithOneWarningEach) {
    animator->SetBool("Sing", true);
    animator->SetBool("Sing", true);
    animator->SetFloat(Fly, 3.0f);     // Fly is a bool
    animator->SetTrigger(Glide);       // so is Glide
    EXPECT_FLOAT_EQ(animator->GetFloat("Altitude"), 0.0f);
    animator->Play("Dance");
    animator->Tick(kDt);

    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_FALSE(animator->GetBool(Fly));
    EXPECT_FALSE(animator->GetBool(Glide));
    // One each for Sing, Fly, Glide, Altitude and Dance, in call order; the second Sing call adds
    // none. That puts Dance at index 4.
    ASSERT_EQ(warnings.size(), 5u);
    EXPECT_NE(warnings[0].find("\"Sing\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[4].find("\"Dance\""), std::string::npos) << warnings[4];

    // An animator with no controller at all is just as quiet about it.
    auto& bare = scenes().Create("Bare").AddComponent<Animator>();
    bare.SetTrigger(TakeOff);
    bare.Tick(kDt);
    EXPECT_EQ(bare.CurrentState(), "");
}

TEST(AnimatorHash, IsStableAndDistinguishesTheBirdParameters) {
    // Pins the hash function itself: a changed algorithm fails here even if its ids still differ
    // from one another.
    EXPECT_EQ(Animator::StringToHash("Fly"), 578550402);  // FNV-1a; the same in every run and build
    const int ids[] = {TakeOff, Fly, Glide, Land, HorizontalDirection, ForceStart};
    // Starting k at i + 1 compares each pair once, 15 pairs for the six ids.
    for (size_t i = 0; i < std::size(ids); ++i)
        for (size_t k = i + 1; k < std::size(ids); ++k) EXPECT_NE(ids[i], ids[k]);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
