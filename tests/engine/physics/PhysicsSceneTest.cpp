// The physics scene: colliders and rigid bodies on scene objects, contact hooks, the crash fall, ray casts.
#include "engine/assets/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/CapsuleCollider.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/physics/PhysicsScene.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "tests/support/LoggedErrors.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Skyvane::Engine {
namespace {

// At 60 frames per second, the frame counts in the tests read as time: 30 frames are half a second
// and 240 are four.
constexpr float kFrame = 1.0f / 60.0f;

// Every hook heard in a test, as "<hearer>:<hook>:<other>", across objects (kept after they are gone).
std::vector<std::string> journal;

// Records the contact hooks its object hears, as "<hook>:<other object's name>".
struct ContactRecorder : Component {
    std::vector<std::string> heard;
    // Records are copied, so a test can inspect them after the hook has returned.
    std::vector<Collision> collisions;
    std::function<void(Collider&)> onTrigger;
    void OnTriggerEnter(Collider& other) override {
        heard.push_back("trigger:" + other.gameObject().name());
        journal.push_back(gameObject().name() + ":" + heard.back());
        // This call comes last because it may destroy the object that owns this recorder. The
        // entries are already written, and no member is touched afterwards.
        if (onTrigger) onTrigger(other);
    }
    void OnCollisionEnter(const Collision& collision) override {
        // Collisions are kept only in this recorder; the journal receives trigger hooks.
        heard.push_back("collision:" + collision.gameObject->name());
        collisions.push_back(collision);
    }
};

class PhysicsSceneTest : public ::testing::Test {
protected:
    // The journal is a global and would otherwise carry entries over from the previous test.
    void SetUp() override { journal.clear(); }
    SceneManager& scenes() { return SceneManager::Instance(); }
    PhysicsScene& physics() { return PhysicsScene::Instance(); }

    // Physics first, then the scene's callbacks, as the frame loop runs it.
    void Frame(float dt = kFrame) {
        Time::BeginFrame(dt);
        physics().Step(dt);
        scenes().StartAndUpdate();
        scenes().RunRoutines();
        // Objects passed to Destroy are removed here, after the physics step. They can therefore
        // still be touched in the frame in which they were given up.
        scenes().EndOfFrame();
    }
    GameObject& Bird(glm::vec3 position) {
        GameObject& bird = scenes().Create("Bird");
        bird.SetTag("Player");
        bird.transform().SetPosition(position);
        // Kinematic means the bird goes only where a test puts it. Tests of falling switch this
        // off later.
        bird.AddComponent<Rigidbody>().isKinematic = true;
        bird.AddComponent<SphereCollider>().radius = 0.5f;
        bird.AddComponent<ContactRecorder>();
        return bird;
    }
    // Makes a box with no rigid body, either solid or a trigger. `size` gives full edge lengths,
    // so {2, 2, 2} reaches 1 from the centre in each direction.
    GameObject& Block(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger) {
        GameObject& block = scenes().Create(name);
        block.transform().SetPosition(position);
        auto& box = block.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        block.AddComponent<ContactRecorder>();
        return block;
    }
    // The object must have a ContactRecorder, as those made by Bird and Block do; the pointer is
    // not checked. The reference ends with the object, so tests that destroy objects read the
    // journal instead.
    static std::vector<std::string>& Heard(GameObject& object) { return object.GetComponent<ContactRecorder>()->heard; }
};

TEST_F(PhysicsSceneTest, TriggerEnterReachesBothObjectsOncePerEntry) {
    GameObject& bird = Bird({-5, 0, 0});
    GameObject& death = Block("Rock", {0, 0, 0}, {2, 2, 2}, true);
    death.SetTag("Death");
    Frame();
    // The bird's sphere ends at x = -4.5 and the rock begins at x = -1, so there is no contact
    // yet.
    EXPECT_TRUE(Heard(bird).empty());

    bird.transform().SetPosition({0.5f, 0, 0});
    Frame();
    EXPECT_EQ(Heard(bird), std::vector<std::string>{"trigger:Rock"});
    EXPECT_EQ(Heard(death), std::vector<std::string>{"trigger:Bird"});
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Heard(bird).size(), 1u) << "staying inside is not a new entry";

    // The bird has to spend a frame outside. Only after a step without overlap does the return
    // count as a second entry.
    bird.transform().SetPosition({5, 0, 0});
    Frame();
    bird.transform().SetPosition({0, 0, 0});
    Frame();
    EXPECT_EQ(Heard(bird).size(), 2u);
}

TEST_F(PhysicsSceneTest, TriggerHookSeesTheOtherObjectsTag) {
    GameObject& bird = Bird({0, 5, 0});
    Block("Coin", {0, 0, 0}, {1, 1, 1}, true).SetTag("Collect");
    std::string tag;
    // The tag is read inside the hook, which is where game code has to tell a pickup from an
    // obstacle.
    bird.GetComponent<ContactRecorder>()->onTrigger = [&](Collider& other) { tag = other.gameObject().tag(); };
    Frame();
    // The sphere now spans y = 0 to 1 and the coin's top is at 0.5, so they overlap.
    bird.transform().SetPosition({0, 0.5f, 0});
    Frame();
    EXPECT_EQ(tag, "Collect");
}

TEST_F(PhysicsSceneTest, SolidContactGivesCollisionRecordWithTheOtherObject) {
    GameObject& bird = Bird({0, 3, 0});
    GameObject& wall = Block("Wall", {0, 0, 0}, {10, 2, 10}, false);
    Frame();
    // The wall's top is at y = 1 and the sphere's lowest point is at 1.4 - 0.5 = 0.9, a shallow
    // overlap of 0.1 that leaves the upward direction as the clear contact normal.
    bird.transform().SetPosition({0, 1.4f, 0});
    Frame();
    auto& recorder = *bird.GetComponent<ContactRecorder>();
    ASSERT_EQ(recorder.heard, std::vector<std::string>{"collision:Wall"});
    const Collision& c = recorder.collisions[0];
    EXPECT_EQ(c.gameObject.get(), &wall);
    EXPECT_EQ(c.collider.get(), wall.GetComponent<BoxCollider>());
    EXPECT_FALSE(c.rigidbody.alive()) << "the wall has no rigid body";
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f) << "points from the wall towards the bird";
    auto& wallSide = *wall.GetComponent<ContactRecorder>();
    ASSERT_EQ(wallSide.heard, std::vector<std::string>{"collision:Bird"});
    // The same contact is reported to the wall with the normal turned round, so for either hearer
    // it points from the other object towards itself.
    EXPECT_NEAR(wallSide.collisions[0].normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(wallSide.collisions[0].rigidbody.get(), bird.GetComponent<Rigidbody>());
}

TEST_F(PhysicsSceneTest, CrashedBirdFallsUnderGravityAndLandsOnTheGround) {
    GameObject& bird = Bird({0, 10, 0});
    Block("Ground", {0, -1, 0}, {50, 2, 50}, false);  // top at y = 0
    for (int i = 0; i < 10; ++i) Frame();
    // Exact equality holds because a kinematic body is not moved by gravity at all, not even
    // slightly.
    EXPECT_EQ(bird.transform().position().y, 10.0f);

    auto& body = *bird.GetComponent<Rigidbody>();
    // Plain field assignment is enough: the following steps have to notice the change and let the
    // body fall.
    body.isKinematic = false;
    for (int i = 0; i < 30; ++i) Frame();  // half a second
    // Free fall for 0.5 s covers 0.5 * 9.81 * 0.25, about 1.23, so the bird should be near 8.77.
    // The tolerance allows for integrating in steps, which differs a little from the exact
    // formula.
    EXPECT_NEAR(bird.transform().position().y, 10.0f - 0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_LT(body.velocity().y, -4.0f);

    for (int i = 0; i < 240; ++i) Frame();
    // At rest the centre lies one radius, 0.5, above the ground's top.
    EXPECT_NEAR(bird.transform().position().y, 0.5f, 0.03f);
    // Lying on the ground is one lasting contact, so the hook must have come once and not on each
    // frame.
    EXPECT_EQ(std::count(Heard(bird).begin(), Heard(bird).end(), "collision:Ground"), 1);
}

TEST_F(PhysicsSceneTest, CollidersOfOneBodyNeverTouchEachOther) {
    // A bird with a solid body, a solid head and a wide trigger, all on one rigid body.
    GameObject& bird = Bird({0, 10, 0});
    bird.AddComponent<BoxCollider>().size = {0.6f, 0.6f, 0.6f};
    auto& reach = bird.AddComponent<SphereCollider>();
    reach.radius = 1.0f;
    reach.isTrigger = true;
    // The head has no Rigidbody of its own and hangs below the bird, so its collider belongs to
    // the bird's body.
    GameObject& head = scenes().Create("Head", &bird.transform());
    head.AddComponent<SphereCollider>().radius = 0.3f;
    Block("Ground", {0, -1, 0}, {50, 2, 50}, false);
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(Heard(bird).empty());

    bird.GetComponent<Rigidbody>()->isKinematic = false;
    for (int i = 0; i < 300; ++i) Frame();
    // The 0.5 sphere reaches lower than the box, whose half height is 0.3, and the 0.3 head, so it
    // decides the height. If the trigger of radius 1 were treated as solid, the bird would rest at
    // 1.0.
    EXPECT_NEAR(bird.transform().position().y, 0.5f, 0.03f) << "its own colliders must not push the body";
    // Pushes between overlapping shapes of one body would also show as sideways drift.
    EXPECT_NEAR(bird.transform().position().x, 0.0f, 0.01f);
    for (const std::string& h : Heard(bird)) EXPECT_EQ(h.find("Bird"), std::string::npos) << h;
    // The wide trigger still reports the ground, and only once, while the solid shapes of the same
    // body rest on it.
    EXPECT_EQ(std::count(Heard(bird).begin(), Heard(bird).end(), "trigger:Ground"), 1);
}

TEST_F(PhysicsSceneTest, DynamicBodyCarriedByAChildColliderMovesItsOwnObject) {
    GameObject& bird = scenes().Create("Bird");
    bird.transform().SetPosition({3, 10, 0});
    // The body is left with its defaults, so it is dynamic and falls from the start.
    bird.AddComponent<Rigidbody>();
    GameObject& model = scenes().Create("Model", &bird.transform());
    // The only collider sits 1 below the object that has the body. The simulated pose must go to
    // the parent, with the child carried along.
    model.transform().SetLocalPosition({0, -1, 0});
    model.AddComponent<SphereCollider>().radius = 0.5f;
    Block("Ground", {0, -1, 0}, {50, 2, 50}, false);
    for (int i = 0; i < 300; ++i) Frame();
    // The child's sphere rests on the ground; the parent keeps its offset above it.
    EXPECT_NEAR(model.transform().position().y, 0.5f, 0.03f);
    // The sphere rests at 0.5 and the parent is 1 higher, which gives 1.5. Writing the pose to the
    // child instead would break this offset.
    EXPECT_NEAR(bird.transform().position().y, 1.5f, 0.03f);
    EXPECT_NEAR(bird.transform().position().x, 3.0f, 0.01f);
}

TEST_F(PhysicsSceneTest, MovingADynamicObjectByCodeTeleportsIt) {
    GameObject& ball = scenes().Create("Ball");
    ball.transform().SetPosition({0, 5, 0});
    ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>();
    Block("Ground", {0, -1, 0}, {50, 2, 50}, false);
    for (int i = 0; i < 240; ++i) Frame();
    ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.03f);
    // The ball is at rest, so its old simulated pose and the new transform disagree. The transform
    // has to win, or the next step would put the ball back on the ground.
    ball.transform().SetPosition({10, 8, 0});
    Frame();
    EXPECT_NEAR(ball.transform().position().x, 10.0f, 1e-3f);
    // One frame of falling from rest covers only about 0.003, so the height must still be close to
    // 8.
    EXPECT_GT(ball.transform().position().y, 7.9f);
}

TEST_F(PhysicsSceneTest, InactiveObjectsLeaveTheSimulationAndComeBack) {
    GameObject& bird = Bird({0, 0, 0});
    GameObject& ring = Block("Ring", {0, 0, 0}, {2, 2, 2}, true);
    Frame();
    ASSERT_EQ(Heard(bird).size(), 1u);
    const std::size_t bodies = physics().world().BodyCount();

    ring.SetActive(false);
    // No frame has run since SetActive, so the body has to leave at once and not at the next step.
    EXPECT_EQ(physics().world().BodyCount(), bodies - 1);
    EXPECT_FALSE(ring.GetComponent<BoxCollider>()->bodyId().IsValid());
    // The ray passes at (0.8, 0.8), inside the ring's half width of 1 but about 1.13 from the
    // bird's axis, beyond its radius of 0.5. Only the ring could be hit.
    auto hit = physics().Raycast({0.8f, 50, 0.8f}, {0, -1, 0});
    EXPECT_FALSE(hit.has_value()) << "an inactive object is not hit";
    Frame();
    EXPECT_EQ(Heard(bird).size(), 1u);

    // Neither object has moved, so the second entry comes purely from the ring's return to the
    // simulation.
    ring.SetActive(true);
    Frame();
    EXPECT_EQ(Heard(bird).size(), 2u) << "coming back while overlapping is a new entry";

    ring.GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_EQ(physics().world().BodyCount(), bodies - 1) << "a disabled collider leaves too";
}

TEST_F(PhysicsSceneTest, DestroyedObjectsRemoveTheirBodies) {
    Bird({0, 0, 0});
    GameObject& coin = Block("Coin", {5, 0, 0}, {1, 1, 1}, true);
    Frame();
    const std::size_t bodies = physics().world().BodyCount();
    // Destroy only marks the object; the count taken above is compared after the frame that really
    // removes it.
    scenes().Destroy(&coin);
    Frame();  // destroyed at the end of this frame
    EXPECT_EQ(physics().world().BodyCount(), bodies - 1);
    // Both objects have a single collider, so the collider list shrinks in step with the bodies.
    EXPECT_EQ(physics().colliders().size(), bodies - 1);
    EXPECT_FALSE(physics().Raycast({5, 50, 0}, {0, -1, 0}).has_value());
}

TEST_F(PhysicsSceneTest, HookDestroyingTheOtherObjectStopsFurtherHooksOfThatContact) {
    GameObject& bird = Bird({0, 5, 0});
    // Ref can be asked whether its object still exists, which a plain reference could not answer
    // after the hook has destroyed the pickup.
    Ref<GameObject> coin(&Block("Coin", {0, 0, 0}, {1, 1, 1}, true));
    Ref<GameObject> gem(&Block("Gem", {0.2f, 0, 0}, {1, 1, 1}, true));
    // The bird picks up what it touches at once.
    bird.GetComponent<ContactRecorder>()->onTrigger = [&](Collider& other) {
        // Destroys the object during the physics step, while contacts from that step may still
        // wait to be delivered.
        scenes().DestroyImmediate(&other.gameObject());
    };
    Frame();
    // The coin spans x = -0.5 to 0.5 and the gem -0.3 to 0.7, so at 0.1 the bird enters both in
    // the same step.
    bird.transform().SetPosition({0.1f, 0, 0});
    Frame();
    // Either side of a contact may hear first; a pickup the bird has destroyed hears nothing more.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bird:trigger:Coin"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bird:trigger:Gem"), 1);
    for (const char* pickup : {"Coin", "Gem"}) {
        auto destroyedAt = std::find(journal.begin(), journal.end(), std::string("Bird:trigger:") + pickup);
        // The search starts at the bird's own entry, so a pickup that heard the contact first is
        // accepted and one that hears it later is not.
        EXPECT_EQ(std::find(destroyedAt, journal.end(), std::string(pickup) + ":trigger:Bird"), journal.end())
            << pickup << " heard the bird after it was destroyed";
    }
    EXPECT_FALSE(coin.alive());
    EXPECT_FALSE(gem.alive());
    Frame();
    // Only the bird's body remains, so destroying objects from within a hook left no bodies
    // behind.
    EXPECT_EQ(physics().world().BodyCount(), 1u);
}

TEST_F(PhysicsSceneTest, HookDestroyingItsOwnObjectStopsItsOtherContacts) {
    GameObject& bird = Bird({0, 5, 0});
    Block("Rock", {0, 0, 0}, {2, 2, 2}, true);
    Block("Coin", {0.5f, 0, 0}, {1, 1, 1}, true);
    bird.GetComponent<ContactRecorder>()->onTrigger = [&](Collider&) { scenes().DestroyImmediate(&bird); };
    Frame();
    // At the origin the bird overlaps the rock and the coin together, so its destruction in the
    // first hook leaves another contact to be dropped.
    bird.transform().SetPosition({0, 0, 0});
    Frame();
    // The bird hears one contact and is gone: every later hook of its contacts is dropped.
    auto heardByBird = std::find_if(journal.begin(), journal.end(),
                                    [](const std::string& entry) { return entry.rfind("Bird:", 0) == 0; });
    // This must hold before the next check, since stepping past the end of the journal is not
    // allowed.
    ASSERT_NE(heardByBird, journal.end());
    EXPECT_EQ(heardByBird + 1, journal.end()) << "a hook ran after the bird was destroyed";
    // At most one block hears the bird before the bird's own hook destroys it; with the bird's
    // entry that makes two.
    EXPECT_LE(journal.size(), 2u);
    Frame();
    EXPECT_EQ(physics().world().BodyCount(), 2u);
}

TEST_F(PhysicsSceneTest, RaycastSeesCurrentTransformsSizesAndTriggers) {
    GameObject& ground = Block("Ground", {0, -1, 0}, {100, 2, 100}, false);
    GameObject& ring = Block("Ring", {0, 10, 0}, {2, 2, 2}, true);

    // No frame is run in this test, so the ray query itself has to bring the colliders up to date.
    auto hit = physics().Raycast({0, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ring.GetComponent<BoxCollider>());
    // The ring's centre at 10 plus half its height gives 11. It is a trigger, so this also shows
    // that rays hit triggers.
    EXPECT_NEAR(hit->point.y, 11.0f, 1e-4f);

    // Moved, resized and rescaled since the last step: the ray still sees the object as it is now.
    ring.transform().SetPosition({20, 10, 0});
    // The centre stays at y = -1 while the half height grows from 1 to 2, which raises the top
    // from 0 to 1.
    ground.GetComponent<BoxCollider>()->size = {100, 4, 100};
    hit = physics().Raycast({0, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, ground.GetComponent<BoxCollider>());
    EXPECT_NEAR(hit->point.y, 1.0f, 1e-4f);

    ring.transform().SetLocalScale({1, 3, 1});
    hit = physics().Raycast({20, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // Scaling by 3 stretches the half height from 1 to 3, so the top is at 10 + 3 = 13.
    EXPECT_NEAR(hit->point.y, 13.0f, 1e-4f);

    auto all = physics().RaycastAll({20, 50, 0}, {0, -1, 0});
    ASSERT_EQ(all.size(), 2u);
    // Hits are ordered from near to far: the ring's top at 13 comes before the ground's at 1.
    EXPECT_EQ(all[1].collider, ground.GetComponent<BoxCollider>());
}

TEST_F(PhysicsSceneTest, MeshJoinsOnceFilledAndABadOneIsReportedOnce) {
    Testing::ExpectLoggedError expected("Rock/MeshCollider physics: mesh collider index 7");
    std::vector<std::string> errors;
    // The sink captures a local vector and is therefore put back before the later assertions, one
    // of which may return early.
    auto previous = Log::SetSink([&](Log::Level level, const std::string& message) {
        if (level == Log::Level::Error) errors.push_back(message);
    });
    GameObject& rock = scenes().Create("Rock");
    auto& mesh = rock.AddComponent<MeshCollider>();
    EXPECT_FALSE(mesh.bodyId().IsValid()) << "no mesh yet, nothing to collide with";
    // One flat triangle at y = 2 that covers the origin, so the downward ray below meets it at a
    // known height.
    mesh.SetMesh({{-5, 2, -5}, {5, 2, -5}, {0, 2, 5}}, {0, 1, 2});
    Frame();
    ASSERT_TRUE(mesh.bodyId().IsValid());
    auto hit = physics().Raycast({0, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 2.0f, 1e-4f);
    EXPECT_TRUE(errors.empty());

    // There are three vertices, so valid indices are 0 to 2 and 7 points outside the list.
    mesh.SetMesh({{-5, 2, -5}, {5, 2, -5}, {0, 2, 5}}, {0, 1, 7});
    for (int i = 0; i < 5; ++i) Frame();
    Log::SetSink(previous);
    EXPECT_FALSE(mesh.bodyId().IsValid());
    // Five frames produced a single error: a rejected mesh is not reported again on each step.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Rock/MeshCollider"), std::string::npos) << errors[0];
    // The earlier, valid triangle must be gone too; a rejected mesh does not leave the old shape
    // in place.
    EXPECT_FALSE(physics().Raycast({0, 50, 0}, {0, -1, 0}).has_value());
}

TEST_F(PhysicsSceneTest, ComponentsReadTheirFieldsFromSceneFiles) {
    // The type names have to be registered before components can be added by name below.
    PhysicsComponents::Register();
    GameObject& object = scenes().Create("Loaded");
    scenes().BeginBuild();  // as a scene load does: fields first, then Awake
    LoadContext context("test.json");
    // Adds a component by type name and fills its fields from JSON. The result is the base type,
    // and the reference casts below throw std::bad_cast if a name produced another type.
    auto read = [&](const char* type, const nlohmann::json& fields) -> Component& {
        FieldReader reader(fields, context, std::string("/components/") + type);
        return ComponentRegistry::Add(object, type, reader);
    };
    auto& box = dynamic_cast<BoxCollider&>(
        read("BoxCollider", {{"center", {0, 1, 0}}, {"size", {2, 3, 4}}, {"isTrigger", true}}));
    EXPECT_EQ(box.center, glm::vec3(0, 1, 0));
    EXPECT_EQ(box.size, glm::vec3(2, 3, 4));
    EXPECT_TRUE(box.isTrigger);
    // The height is a whole number in the JSON and must still be accepted for a float field.
    auto& capsule = dynamic_cast<CapsuleCollider&>(read("CapsuleCollider", {{"radius", 0.25}, {"height", 3}}));
    EXPECT_EQ(capsule.radius, 0.25f);
    EXPECT_EQ(capsule.height, 3.0f);
    auto& sphere = dynamic_cast<SphereCollider&>(read("SphereCollider", {{"radius", 2}}));
    EXPECT_EQ(sphere.radius, 2.0f);
    auto& mesh = dynamic_cast<MeshCollider&>(
        read("MeshCollider", {{"vertices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, {"triangles", {0, 1, 2}}}));
    EXPECT_EQ(mesh.vertices.size(), 3u);
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2}));
    auto& body = dynamic_cast<Rigidbody&>(
        read("Rigidbody", {{"isKinematic", true}, {"mass", 3.5}, {"useGravity", false}}));
    EXPECT_TRUE(body.isKinematic);
    EXPECT_EQ(body.mass, 3.5f);
    EXPECT_FALSE(body.useGravity);
    // A string where three numbers belong has to be refused with an error instead of leaving the
    // default size in place.
    EXPECT_THROW(read("BoxCollider", {{"size", "big"}}), AssetError);
    // Ends the build for the loaded object, after which its colliders can be hit. The ray below
    // works without a physics step in between.
    scenes().EndBuild({&object});
    auto hit = physics().Raycast({0, 50, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // The sphere of radius 2 reaches 2 and the mesh lies at 0, both below the box's top at 2.5.
    EXPECT_EQ(hit->collider, &box) << "the box reaches highest: centre 1 plus half its height 1.5";
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace Skyvane::Engine
