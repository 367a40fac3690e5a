/*
 * Checks the store that maps entities to components. Get adds a missing component or returns the
 * present one, and an entity ends when it is deleted or loses its last component. A handle pairs a
 * slot index with a generation, which lets old handles be told from the slot's new user. Component
 * storage must run destructors and keep references fixed while other entities come and go.
 */
#include "engine/ecs/World.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Skyvane::Engine::Ecs {
namespace {

struct Position { float x, y, z; };
struct Speed { float forward; };
// The string and vector own heap memory, so values of this type must be properly constructed and
// destroyed; copying raw bytes would not do.
struct Named { std::string name; std::vector<int> items; };
struct PlayerTag {};
struct ChangeState { int state; };

TEST(WorldTest, GetAddsZeroedValueAndKeepsPresentOne) {
    World world;
    const Entity e = world.NewEntity();
    EXPECT_FALSE(world.Has<Position>(e));
    Position& p = world.Get<Position>(e);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.y, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    p = {1, 2, 3};
    world.Get<Position>(e).y = 7;  // adding again only changes the field written
    EXPECT_EQ(world.Get<Position>(e).x, 1.0f);
    EXPECT_EQ(world.Get<Position>(e).y, 7.0f);
    EXPECT_EQ(world.Get<Position>(e).z, 3.0f);
    EXPECT_EQ(world.CountOf<Position>(), 1u);
}

TEST(WorldTest, RemovingTheLastComponentEndsTheEntity) {
    World world;
    const Entity keep = world.NewEntity();
    world.Get<Position>(keep);
    const Entity request = world.NewEntity();
    world.Get<ChangeState>(request).state = 2;
    world.Get<PlayerTag>(request);
    ASSERT_EQ(world.EntityCount(), 2u);

    // ChangeState is still there, so losing the tag does not end the entity. The next removal
    // takes the last component and does.
    world.Del<PlayerTag>(request);
    EXPECT_TRUE(world.IsAlive(request));
    world.Del<ChangeState>(request);
    EXPECT_FALSE(world.IsAlive(request));
    EXPECT_EQ(world.EntityCount(), 1u);
    world.Del<ChangeState>(request);  // harmless on a dead entity
    world.Del<Speed>(keep);           // harmless when missing
    EXPECT_TRUE(world.IsAlive(keep));
    EXPECT_EQ(world.EntityCount(), 1u);
}

TEST(WorldTest, StaleHandleAfterRecycleReadsAsDead) {
    World world;
    const Entity old = world.NewEntity();
    world.Get<Position>(old).x = 5;
    world.DelEntity(old);
    const Entity reused = world.NewEntity();
    // The slot has to be the same one, or the checks below would pass without testing recycled
    // handles.
    ASSERT_EQ(reused.index, old.index);
    EXPECT_NE(reused.generation, old.generation);
    world.Get<Position>(reused).x = 9;

    EXPECT_FALSE(world.IsAlive(old));
    EXPECT_FALSE(world.Has<Position>(old));
    EXPECT_EQ(world.TryGet<Position>(old), nullptr);
    // Get adds missing components, so on a dead handle it has to refuse; otherwise it would write
    // into the new entity's slot. Has and TryGet only look, and simply report nothing.
    EXPECT_THROW(world.Get<Position>(old), std::logic_error);
    world.Del<Position>(old);  // must not touch the new entity
    world.DelEntity(old);
    EXPECT_TRUE(world.IsAlive(reused));
    EXPECT_EQ(world.Get<Position>(reused).x, 9.0f);
    EXPECT_FALSE(world.IsAlive(NullEntity));
    EXPECT_FALSE(world.IsAlive(Entity{0, 0}));
    // A default-made handle equals NullEntity, so an unset handle reads as dead.
    EXPECT_EQ(Entity{}, NullEntity);
}

TEST(WorldTest, ValuesWithOwnedMemoryAreDestroyedAndReferencesStayPut) {
    World world;
    std::vector<Entity> entities;
    for (int i = 0; i < 600; ++i) {  // past one storage page and the reserved capacity
        const Entity e = world.NewEntity();
        Named& n = world.Get<Named>(e);
        n.name = "bird number " + std::to_string(i) + " with a name too long for small-string storage";
        n.items.assign(10, i);
        entities.push_back(e);
    }
    Named* first = &world.Get<Named>(entities[0]);
    Named* last = &world.Get<Named>(entities[599]);
    // Removes the odd indices 1 to 597, which is 299 of 600. Entities 0 and 599 stay, so the saved
    // pointers still refer to live components.
    for (int i = 1; i < 599; i += 2) world.DelEntity(entities[i]);
    world.Get<Named>(world.NewEntity());
    // The same addresses after removals and a new component show that values are neither moved to
    // close gaps nor relocated for the newcomer.
    EXPECT_EQ(first, world.TryGet<Named>(entities[0]));
    EXPECT_EQ(last, world.TryGet<Named>(entities[599]));
    // "bird number 599" is exactly 15 characters, so the comparison covers the distinguishing
    // number and ignores the padding.
    EXPECT_EQ(last->name.substr(0, 15), "bird number 599");
    EXPECT_EQ(last->items[9], 599);
    for (int i = 0; i < 600; i += 2) EXPECT_EQ(world.Get<Named>(entities[i]).items[0], i);
    world.DelAll<Named>();
    EXPECT_EQ(world.CountOf<Named>(), 0u);
    // Named is the only component these entities have, so clearing it ends the 302 that are left.
    EXPECT_EQ(world.EntityCount(), 0u);
    // The rest is freed by the world's destructor; the sanitizer build checks nothing leaks.
    world.Get<Named>(world.NewEntity()).name = std::string(100, 'x');
}

TEST(WorldTest, DelEntityRemovesEveryComponent) {
    World world;
    const Entity e = world.NewEntity();
    world.Get<Position>(e);
    world.Get<PlayerTag>(e);
    world.DelEntity(e);
    EXPECT_EQ(world.CountOf<Position>(), 0u);
    EXPECT_EQ(world.CountOf<PlayerTag>(), 0u);
    EXPECT_EQ(world.EntityCount(), 0u);
    // Deleting again must change nothing; in particular the entity count must not go below zero.
    world.DelEntity(e);
    EXPECT_EQ(world.EntityCount(), 0u);
}

}  // namespace
}  // namespace Skyvane::Engine::Ecs
