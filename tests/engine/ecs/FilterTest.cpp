/*
 * Checks filters, which are live lists of the entities that have certain components and lack
 * others. Adding or removing a component updates a filter at once, unless that filter is being
 * walked; then the change waits until its outermost walk ends. Each test builds its own world,
 * changes entities before, during or after a walk, and compares membership, count and order.
 * Entity handles are compared whole, so a reused slot does not pass for its earlier entity.
 */
#include "engine/ecs/World.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Skyvane::Engine::Ecs {
namespace {

struct Position { float y; };
struct Speed { float forward; };
struct Dead {};
struct FinishedEvent {};

using W = World;

// Copies the walk into a vector so that a test can compare members and order in one step. The walk
// is over when this returns, so changes made afterwards apply at once.
std::vector<Entity> Walked(Filter& filter) {
    std::vector<Entity> out;
    for (Entity e : filter.Walk()) out.push_back(e);
    return out;
}

Entity MakeBird(World& world, bool dead = false) {
    const Entity e = world.NewEntity();
    // Get adds the component when it is missing, so the calls here are made for their effect and
    // the returned references are dropped.
    world.Get<Position>(e);
    world.Get<Speed>(e);
    if (dead) world.Get<Dead>(e);
    return e;
}

TEST(FilterTest, SameArgumentsGiveTheSameFilterAndIncludeExcludeWork) {
    World world;
    const Entity alive = MakeBird(world);
    const Entity dead = MakeBird(world, true);
    const Entity onlyPos = world.NewEntity();
    world.Get<Position>(onlyPos);

    Filter& flying = world.GetFilter<W::Include<Position, Speed>, W::Exclude<Dead>>();
    // The extra parentheses keep the commas between template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(&flying, &(world.GetFilter<W::Include<Position, Speed>, W::Exclude<Dead>>()));
    // The order of the component types does not matter: both spellings must share one filter, as
    // the compared addresses show.
    EXPECT_EQ(&flying, &(world.GetFilter<W::Include<Speed, Position>, W::Exclude<Dead>>()));
    EXPECT_EQ(&flying, &(world.GetFilter<Include<Position, Speed>, Exclude<Dead>>()));
    EXPECT_NE(&flying, &(world.GetFilter<W::Include<Position, Speed>>()));
    EXPECT_EQ(Walked(flying), (std::vector<Entity>{alive}));
    EXPECT_EQ(Walked(world.GetFilter<W::Include<Position, Speed>>()), (std::vector<Entity>{alive, dead}));

    // Membership follows adds and removes without a walk.
    world.Get<Dead>(alive);
    EXPECT_FALSE(flying.Contains(alive));
    world.Del<Dead>(dead);
    world.Get<Speed>(onlyPos);
    // `alive` left when it gained Dead, `dead` joined when it lost Dead, and `onlyPos` joined last
    // when it gained Speed. The list shows that joining order, not the order of creation.
    EXPECT_EQ(Walked(flying), (std::vector<Entity>{dead, onlyPos}));
    EXPECT_EQ(flying.Count(), 2u);
    EXPECT_EQ(flying.First(), dead);
    world.DelEntity(dead);
    world.DelEntity(onlyPos);
    EXPECT_EQ(flying.Count(), 0u);
    EXPECT_EQ(flying.First(), NullEntity);
}

TEST(FilterTest, WalkOrderIsJoinOrderAndSurvivesRemovals) {
    World world;
    Filter& birds = world.GetFilter<W::Include<Position>>();
    std::vector<Entity> all;
    for (int i = 0; i < 100; ++i) all.push_back(MakeBird(world));
    std::vector<Entity> expected;
    for (int i = 0; i < 100; ++i) {
        if (i % 3 != 0) world.DelEntity(all[i]);  // enough leavers to force a compaction
        else expected.push_back(all[i]);
    }
    const Entity late = MakeBird(world);  // reuses a freed slot, still joins last
    expected.push_back(late);
    // Indices 0, 3, ... 99 survive, which is 34 birds, and `late` makes 35. Closing the gaps left
    // by the other 66 must not reorder them.
    EXPECT_EQ(Walked(birds), expected);
    for (Entity e : expected) EXPECT_TRUE(birds.Contains(e));
    // The freed slots are open to reuse, so this old handle must stay out even if its index is in
    // use again.
    EXPECT_FALSE(birds.Contains(all[1]));
    EXPECT_EQ(birds.Count(), expected.size());
}

TEST(FilterTest, RemovingTheWalkedComponentDuringItsWalk) {
    World world;
    std::vector<Entity> requests;
    for (int i = 0; i < 3; ++i) {
        requests.push_back(world.NewEntity());
        world.Get<Speed>(requests.back()).forward = float(i);
    }
    Filter& filter = world.GetFilter<W::Include<Speed>>();
    std::vector<float> seen;
    for (Entity e : filter.Walk()) {
        // The value is read before the removal because the component is gone after Del.
        seen.push_back(world.Get<Speed>(e).forward);
        world.Del<Speed>(e);  // the request entity goes with its only component
        EXPECT_EQ(filter.Count(), 3u);  // membership waits for the walk to end
    }
    // Removing the current entity must not make the walk skip its neighbour, so the three values
    // appear in creation order.
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 2}));
    EXPECT_EQ(filter.Count(), 0u);
    EXPECT_EQ(world.EntityCount(), 0u);
}

TEST(FilterTest, AddingDuringAWalkJoinsAfterTheWalk) {
    World world;
    const Entity a = MakeBird(world);
    Filter& withDead = world.GetFilter<W::Include<Position, Dead>>();
    Filter& withPos = world.GetFilter<W::Include<Position>>();
    Entity spawned = NullEntity;
    int visits = 0;
    for (Entity e : withPos.Walk()) {
        ++visits;
        world.Get<Dead>(e);   // joins withDead at once: that filter is not being walked
        spawned = MakeBird(world);  // would make this walk endless if it joined now
        // The new bird already has Position, but its joining waits because this same filter is
        // being walked.
        EXPECT_FALSE(withPos.Contains(spawned));
    }
    EXPECT_EQ(visits, 1);
    EXPECT_TRUE(withDead.Contains(a));
    EXPECT_TRUE(withPos.Contains(spawned));
    EXPECT_EQ(Walked(withPos), (std::vector<Entity>{a, spawned}));
}

TEST(FilterTest, DestroyedDuringAWalkIsSkippedAndSlotReuseEndsRight) {
    World world;
    const Entity a = MakeBird(world);
    const Entity b = MakeBird(world);
    const Entity c = MakeBird(world);
    Filter& birds = world.GetFilter<W::Include<Position>>();
    std::vector<Entity> seen;
    Entity reused = NullEntity;
    for (Entity e : birds.Walk()) {
        seen.push_back(e);
        if (e == a) {
            world.DelEntity(b);
            reused = MakeBird(world);  // takes b's slot while the walk still lists b
        }
    }
    // Confirms the premise: without the shared index the test would not cover two changes waiting
    // on one slot.
    EXPECT_EQ(reused.index, b.index);
    EXPECT_EQ(seen, (std::vector<Entity>{a, c}));
    // b's leaving and the newcomer's joining both wait for the end of the walk. Applied to the
    // same slot, they must drop b and put `reused` at the end, not in b's old place.
    EXPECT_EQ(Walked(birds), (std::vector<Entity>{a, c, reused}));
}

TEST(FilterTest, NestedWalksApplyChangesWhenTheOuterOneEnds) {
    World world;
    const Entity a = MakeBird(world);
    const Entity b = MakeBird(world);
    Filter& birds = world.GetFilter<W::Include<Position>, W::Exclude<Dead>>();
    int pairs = 0;
    for (Entity outer : birds.Walk()) {
        for (Entity inner : birds.Walk()) {
            ++pairs;
            if (inner != outer) world.Get<Dead>(inner);
        }
        // The inner walk has just ended, but the outer one still holds the filter, so the waiting
        // removals must not be applied yet.
        EXPECT_EQ(birds.Count(), 2u);
    }
    // With outer a, the inner walk marks b; with outer b, it marks a. Both birds are still visited
    // after being marked, which gives 2 * 2 pairs. Unlike destroyed entities, those that merely
    // stop matching are not skipped.
    EXPECT_EQ(pairs, 4);
    EXPECT_FALSE(birds.Contains(a));
    EXPECT_FALSE(birds.Contains(b));
}

TEST(FilterTest, ExceptionInsideAWalkStillUnlocks) {
    World world;
    MakeBird(world);
    Filter& birds = world.GetFilter<W::Include<Position>>();
    Entity added = NullEntity;
    EXPECT_THROW(
        {
            for (Entity e : birds.Walk()) {
                (void)e;
                added = MakeBird(world);
                // Unwinding destroys the walk's range object, and that must release the filter
                // just as a normal end of the loop does. The bird added above is still waiting at
                // this moment.
                throw std::runtime_error("boom");
            }
        },
        std::runtime_error);
    EXPECT_FALSE(birds.IsWalking());
    EXPECT_TRUE(birds.Contains(added));
    const Entity after = MakeBird(world);
    EXPECT_TRUE(birds.Contains(after));  // applied at once again, not queued forever
}

TEST(FilterTest, FilterMadeLateSeesExistingEntitiesAndTags) {
    World world;
    const Entity a = MakeBird(world);
    world.Get<FinishedEvent>(a);
    const Entity b = MakeBird(world);
    // The filter is created after the tag was given, so it has to be filled from the entities
    // already there. b has Position but no tag yet and stays out.
    Filter& finished = world.GetFilter<W::Include<FinishedEvent, Position>>();
    EXPECT_EQ(Walked(finished), (std::vector<Entity>{a}));
    world.Get<FinishedEvent>(b);
    // Removing the tag everywhere empties the filter, but the birds keep Position and Speed and so
    // stay alive.
    world.DelAll<FinishedEvent>();
    EXPECT_EQ(finished.Count(), 0u);
    EXPECT_TRUE(world.IsAlive(a));
    EXPECT_TRUE(world.IsAlive(b));
}

}  // namespace
}  // namespace Skyvane::Engine::Ecs
