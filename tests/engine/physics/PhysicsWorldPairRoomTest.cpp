// Room in Bullet's pair caches is made when a world or a trigger is made, so pairs that first appear mid-game
// grow no table; the room is made with stand-in pairs, none of which may stay behind.
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.hpp"

namespace Skyvane::Engine {
namespace {

TEST(PhysicsWorldPairRoomTest, WorldAndTriggerCachesHaveRoomAndNoStandInsLeft) {
    PhysicsWorld world;
    BodyDesc ring;
    ring.shape = ShapeDesc::Box({1, 1, 1});
    ring.trigger = true;
    world.Add(ring);
    BodyDesc sphere;
    sphere.shape = ShapeDesc::Sphere(0.5f);
    sphere.motion = MotionKind::Kinematic;
    sphere.position = {0.2f, 0, 0};
    world.Add(sphere);

    btDiscreteDynamicsWorld& native = world.nativeWorld();
    const btBroadphasePairArray& pairs = native.getBroadphase()->getOverlappingPairCache()->getOverlappingPairArray();
    EXPECT_GE(pairs.capacity(), 1024);
    // Only the real pair: the sphere inside the ring.
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_LT(pairs[0].m_pProxy0->m_uniqueId, 0x40000000);
    EXPECT_LT(pairs[0].m_pProxy1->m_uniqueId, 0x40000000);

    btPairCachingGhostObject* ghost = nullptr;
    for (int i = 0; i < native.getNumCollisionObjects(); ++i)
        if (auto* g = dynamic_cast<btPairCachingGhostObject*>(native.getCollisionObjectArray()[i])) ghost = g;
    ASSERT_NE(ghost, nullptr);
    const btBroadphasePairArray& ghostPairs = ghost->getOverlappingPairCache()->getOverlappingPairArray();
    EXPECT_GE(ghostPairs.capacity(), 8);
    EXPECT_EQ(ghostPairs.size(), 1);
    EXPECT_EQ(ghost->getNumOverlappingObjects(), 1);
}

}  // namespace
}  // namespace Skyvane::Engine
