#include "engine/physics/PhysicsWorld.hpp"

#include "engine/physics/BulletMath.hpp"
#include "engine/physics/ContactTracker.hpp"
#include "engine/physics/PhysicsShape.hpp"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <btBulletDynamicsCommon.h>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Skyvane::Engine {
namespace {

using BulletMath::ToBt;
using BulletMath::ToGlm;

// Broadphase groups. Statics never pair with statics; kinematic bodies meet everything, so the
// moving bodies see both the triggers and the solid scenery they touch.
struct Filter {
    int group;
    int mask;
};

// Rays travel in a group of their own: every body lets them in except those met only by dynamic bodies.
constexpr int kRayGroup = btBroadphaseProxy::SensorTrigger;

Filter FilterFor(MotionKind motion, bool dynamicOnly) {
    using F = btBroadphaseProxy;
    switch (motion) {
    case MotionKind::Static: return {F::StaticFilter, dynamicOnly ? F::DefaultFilter : F::AllFilter ^ F::StaticFilter};
    case MotionKind::Kinematic: return {F::KinematicFilter, F::AllFilter};
    case MotionKind::Dynamic: break;
    }
    return {F::DefaultFilter, F::AllFilter};
}

// Bullet's pair caches grow their tables as pairs first appear, which a game does at any moment, and have no way
// to reserve room. Room for standIns * (standIns - 1) / 2 pairs is made by adding as many pairs between stand-in
// proxies and removing them again: the tables keep their size. The stand-ins' ids are far above any real
// proxy's, so no real pair is ever taken for one of theirs.
constexpr int kMaxStandIns = 46;  // 1035 pairs

void ReservePairs(btOverlappingPairCache& pairs, int standIns) {
    btBroadphaseProxy proxies[kMaxStandIns];
    standIns = std::min(standIns, kMaxStandIns);
    for (int i = 0; i < standIns; ++i) {
        proxies[i].m_uniqueId = 0x40000000 + i;
        proxies[i].m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        proxies[i].m_collisionFilterMask = btBroadphaseProxy::AllFilter;
    }
    for (int i = 0; i < standIns; ++i)
        for (int j = i + 1; j < standIns; ++j) pairs.addOverlappingPair(&proxies[i], &proxies[j]);
    for (int i = 0; i < standIns; ++i)
        for (int j = i + 1; j < standIns; ++j) pairs.removeOverlappingPair(&proxies[i], &proxies[j], nullptr);
}

// Bullet's dispatcher, with room made up front for the contact manifolds of many touching pairs: its list of
// them would otherwise grow whenever more pairs touch at once than ever before, mid-game.
struct ContactDispatcher : btCollisionDispatcher {
    explicit ContactDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(256);
    }
};

// Bullet's world, leaving out the islands and the solver while nothing needs them: static and kinematic bodies
// only meet (their contacts are read from the manifolds), and the solver moves only dynamic bodies and joints.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    bool AnythingToSolve() const {
        if (getNumConstraints() > 0) return true;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!m_nonStaticRigidBodies[i]->isStaticOrKinematicObject()) return true;
        return false;
    }
    void calculateSimulationIslands() override {
        if (AnythingToSolve()) btDiscreteDynamicsWorld::calculateSimulationIslands();
    }
    void solveConstraints(btContactSolverInfo& info) override {
        if (AnythingToSolve()) btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

// Whether the bounds the broadphase holds for object are still the ones its pose gives (as Bullet works them out
// for a body that is not dynamic: the shape's box, widened by the contact threshold).
bool BoundsUnchanged(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (!proxy) return false;
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    return proxy->m_aabbMin == low - threshold && proxy->m_aabbMax == high + threshold;
}

void RequireMass(MotionKind motion, float mass) {
    if (motion == MotionKind::Dynamic && !(mass > 0.0f && std::isfinite(mass))) {
        throw std::invalid_argument("a dynamic body needs a positive mass");
    }
}

}  // namespace

struct PhysicsWorld::Impl {
    struct Body {
        BodyDesc desc;                          // shape, motion and owner data as last set
        std::unique_ptr<PhysicsShape> shape;
        std::unique_ptr<btCollisionObject> object;
        btRigidBody* rigid = nullptr;           // object, when it is a rigid body (not a ghost)
        bool enabled = true;
        bool inWorld = false;
        bool boundsStale = false;               // moved, its broadphase bounds not yet refreshed (see SetPose)
        std::vector<BodyId> ignored;            // bodies this one never collides with
    };
    struct Slot {
        std::uint32_t generation = 0;
        std::unique_ptr<Body> body;
    };

    // Declaration order is construction order; the world goes before what it uses.
    btDefaultCollisionConfiguration config;
    ContactDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostPairs;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t count = 0;
    ContactTracker tracker;
    std::vector<ContactEvent> events;
    std::vector<BodyId> staleBounds;  // bodies moved since the last step whose bounds wait for it (see SetPose)

    Impl() {
        // Room for a thousand pairs, made before the ghost callback is installed so that it never hears of the
        // stand-ins.
        ReservePairs(*broadphase.getOverlappingPairCache(), kMaxStandIns);
        broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
        world.setGravity(btVector3(0.0f, kGravityY, 0.0f));
        // Moved statics refresh their bounds in SetPose; only active bodies need it every step.
        world.setForceUpdateAllAabbs(false);
        world.setInternalTickCallback(&Impl::AfterSubStep, this, false);
    }

    ~Impl() {
        for (Slot& slot : slots) {
            if (slot.body) TakeOut(*slot.body);
        }
        slots.clear();
    }

    // Refreshes the bounds of bodies moved since the last step (all of them, or only those the step would not
    // refresh itself), so a query or a step sees every body where it is.
    void RefreshBounds(bool sleepingOnly) {
        for (BodyId id : staleBounds) {
            Body* found = Find(id);
            if (!found || !found->boundsStale) continue;
            Body& body = *found;
            if (sleepingOnly && body.object->isActive()) continue;
            body.boundsStale = false;
            if (body.inWorld) world.updateSingleAabb(body.object.get());
        }
        if (!sleepingOnly) staleBounds.clear();
    }
    // After a step, which refreshed the bounds of every awake body.
    void BoundsRefreshed() {
        for (BodyId id : staleBounds)
            if (Body* body = Find(id)) body->boundsStale = false;
        staleBounds.clear();
    }

    static void AfterSubStep(btDynamicsWorld* w, btScalar) {
        static_cast<Impl*>(w->getWorldUserInfo())->CollectContacts();
    }

    // The body of id, or null when it no longer exists.
    Body* Find(BodyId id) {
        if (id.index >= slots.size() || !slots[id.index].body || slots[id.index].generation != id.generation) return nullptr;
        return slots[id.index].body.get();
    }
    const Body* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    Body& Get(BodyId id) {
        if (Body* body = Find(id)) return *body;
        throw std::out_of_range("physics body " + std::to_string(id.index) + "/" + std::to_string(id.generation) +
                                " no longer exists");
    }
    const Body& Get(BodyId id) const { return const_cast<Impl*>(this)->Get(id); }

    BodyId IdOf(const btCollisionObject* object) const {
        const int index = object->getUserIndex();
        if (index < 0 || std::size_t(index) >= slots.size()) return {};
        const Slot& slot = slots[std::size_t(index)];
        if (!slot.body || slot.body->object.get() != object) return {};
        return BodyId{std::uint32_t(index), slot.generation};
    }

    // Builds the Bullet object for body.desc at pose, reusing body.shape when it fits.
    void Build(Body& body, std::uint32_t index, const btTransform& pose) {
        const BodyDesc& d = body.desc;
        const bool dynamic = d.motion == MotionKind::Dynamic;
        body.shape = std::make_unique<PhysicsShape>(d.shape, d.scale, dynamic);
        btCollisionShape* shape = body.shape->Get();
        body.rigid = nullptr;
        if (d.trigger && !dynamic) {
            // A trigger that does not fall: a ghost that only reports overlaps.
            auto ghost = std::make_unique<btPairCachingGhostObject>();
            ghost->setCollisionShape(shape);
            ghost->setWorldTransform(pose);
            ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // A static trigger only meets moving bodies, which are awake and find it themselves: asleep, the
            // step leaves it alone until it is first moved (see SetPose). A kinematic one stays awake.
            ghost->forceActivationState(d.motion == MotionKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
            // Room for the few bodies that pass through it, made now rather than when the first one arrives.
            ghost->getOverlappingPairs().reserve(4);
            ReservePairs(*ghost->getOverlappingPairCache(), 5);
            body.object = std::move(ghost);
        } else {
            const float mass = dynamic ? d.mass : 0.0f;
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            if (dynamic) shape->calculateLocalInertia(mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
            info.m_startWorldTransform = pose;
            auto rigid = std::make_unique<btRigidBody>(info);
            int flags = rigid->getCollisionFlags();
            if (d.motion == MotionKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            if (d.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            rigid->setCollisionFlags(flags);
            if (d.motion == MotionKind::Kinematic) {
                rigid->forceActivationState(DISABLE_DEACTIVATION);
            } else if (dynamic) {
                rigid->forceActivationState(ACTIVE_TAG);
                ApplyGravitySetting(*rigid, d.useGravity);
            }
            body.rigid = rigid.get();
            body.object = std::move(rigid);
        }
        body.object->setUserIndex(int(index));
    }

    void ApplyGravitySetting(btRigidBody& rigid, bool useGravity) {
        int flags = rigid.getFlags();
        flags = useGravity ? (flags & ~BT_DISABLE_WORLD_GRAVITY) : (flags | BT_DISABLE_WORLD_GRAVITY);
        rigid.setFlags(flags);
        rigid.setGravity(useGravity ? world.getGravity() : btVector3(0.0f, 0.0f, 0.0f));
    }

    void PutIn(Body& body) {
        if (body.inWorld || !body.enabled) return;
        const Filter f = FilterFor(body.desc.motion, body.desc.dynamicOnly);
        if (body.rigid) {
            world.addRigidBody(body.rigid, f.group, f.mask);
        } else {
            world.addCollisionObject(body.object.get(), f.group, f.mask);
            // Bullet takes a body in at its shape's bare box; a step widens an awake body's by the contact
            // threshold, which a resting trigger, asleep, would never get.
            if (!body.object->isActive()) world.updateSingleAabb(body.object.get());
        }
        body.inWorld = true;
    }

    void TakeOut(Body& body) {
        if (!body.inWorld) return;
        // removeCollisionObject also cleans the broadphase pairs and their contact manifolds.
        if (body.rigid) {
            world.removeRigidBody(body.rigid);
        } else {
            world.removeCollisionObject(body.object.get());
        }
        body.inWorld = false;
    }

    // Forgets a body's contacts and drops pending events that name it.
    void ForgetContacts(BodyId id) {
        tracker.Forget(id);
        std::erase_if(events, [id](const ContactEvent& e) { return e.a == id || e.b == id; });
    }

    // Sets Bullet's per-object exclusion both ways; when switching it on, drops any pair already formed.
    void ApplyIgnore(BodyId a, BodyId b, bool ignore) {
        Body& x = Get(a);
        Body& y = Get(b);
        x.object->setIgnoreCollisionCheck(y.object.get(), ignore);
        y.object->setIgnoreCollisionCheck(x.object.get(), ignore);
        if (ignore) {
            btBroadphaseProxy* px = x.object->getBroadphaseHandle();
            btBroadphaseProxy* py = y.object->getBroadphaseHandle();
            if (px && py) broadphase.getOverlappingPairCache()->removeOverlappingPair(px, py, &dispatcher);
            tracker.Forget(a, b);
            std::erase_if(events, [&](const ContactEvent& e) {
                return (e.a == a && e.b == b) || (e.a == b && e.b == a);
            });
        }
    }

    // Lets the partners of a body forget its Bullet object before that object goes away.
    void DetachIgnores(BodyId id) {
        Body& body = Get(id);
        for (BodyId partner : body.ignored) Get(partner).object->setIgnoreCollisionCheck(body.object.get(), false);
    }

    // Replaces the Bullet object after a change of shape or motion, keeping pose and contacts.
    void Rebuild(BodyId id, bool keepVelocity) {
        Body& body = Get(id);
        const btTransform pose = body.object->getWorldTransform();
        btVector3 linear(0, 0, 0), angular(0, 0, 0);
        if (keepVelocity && body.rigid) {
            linear = body.rigid->getLinearVelocity();
            angular = body.rigid->getAngularVelocity();
        }
        // Build first so a bad shape leaves the old body untouched.
        Body fresh;
        fresh.desc = body.desc;
        Build(fresh, id.index, pose);
        TakeOut(body);
        DetachIgnores(id);
        body.object.reset();
        body.shape = std::move(fresh.shape);
        body.object = std::move(fresh.object);
        body.rigid = fresh.rigid;
        for (BodyId partner : body.ignored) ApplyIgnore(id, partner, true);
        if (body.rigid && body.desc.motion == MotionKind::Dynamic) {
            body.rigid->setLinearVelocity(linear);
            body.rigid->setAngularVelocity(angular);
        }
        PutIn(body);
    }

    // One detection pass over every contact manifold in the world.
    void CollectContacts() {
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int points = m->getNumContacts();
            if (points == 0) continue;
            const BodyId a = IdOf(m->getBody0());
            const BodyId b = IdOf(m->getBody1());
            if (!a.IsValid() || !b.IsValid()) continue;
            const bool trigger = Get(a).desc.trigger || Get(b).desc.trigger;
            for (int j = 0; j < points; ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                tracker.Observe(a, b, trigger, p.getDistance(), ToGlm(p.getPositionWorldOnB()),
                                ToGlm(p.m_normalWorldOnB));
            }
        }
        tracker.EndPass(events);
    }

    // Upper bound on how far from origin any body reaches: the far corner of all bounds.
    float Reach(const btVector3& origin) const {
        const btCollisionObjectArray& objects = world.getCollisionObjectArray();
        if (objects.size() == 0) return 0.0f;
        btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
        for (int i = 0; i < objects.size(); ++i) {
            const btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
            if (!proxy) continue;
            lo.setMin(proxy->m_aabbMin);
            hi.setMax(proxy->m_aabbMax);
        }
        const btVector3 far((origin.x() - lo.x() > hi.x() - origin.x()) ? lo.x() : hi.x(),
                            (origin.y() - lo.y() > hi.y() - origin.y()) ? lo.y() : hi.y(),
                            (origin.z() - lo.z() > hi.z() - origin.z()) ? lo.z() : hi.z());
        return (far - origin).length() + 1.0f;
    }

    // Clips the ray to the world's extent; false when nothing can be hit.
    bool PrepareRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit,
                    float& length) const {
        const float dirLength = glm::length(direction);
        if (!(dirLength > 0.0f) || !std::isfinite(dirLength) || !(maxDistance > 0.0f)) return false;
        unit = direction / dirLength;
        length = std::min(maxDistance, Reach(ToBt(origin)));
        return length > 0.0f;
    }
};

PhysicsWorld::PhysicsWorld() : _impl(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::Add(const BodyDesc& desc) {
    RequireMass(desc.motion, desc.mass);
    std::uint32_t index;
    if (!_impl->freeSlots.empty()) {
        index = _impl->freeSlots.back();
    } else {
        index = std::uint32_t(_impl->slots.size());
    }
    auto body = std::make_unique<Impl::Body>();
    body->desc = desc;
    _impl->Build(*body, index, ToBt(desc.position, desc.rotation));  // may throw; nothing changed yet

    if (!_impl->freeSlots.empty()) {
        _impl->freeSlots.pop_back();
    } else {
        _impl->slots.emplace_back();
    }
    Impl::Slot& slot = _impl->slots[index];
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.body = std::move(body);
    _impl->PutIn(*slot.body);
    ++_impl->count;
    return BodyId{index, slot.generation};
}

bool PhysicsWorld::Remove(BodyId id) {
    if (!Contains(id)) return false;
    Impl::Slot& slot = _impl->slots[id.index];
    _impl->TakeOut(*slot.body);
    _impl->DetachIgnores(id);
    for (BodyId partner : slot.body->ignored) std::erase(_impl->Get(partner).ignored, id);
    slot.body.reset();
    _impl->freeSlots.push_back(id.index);
    --_impl->count;
    _impl->ForgetContacts(id);
    return true;
}

bool PhysicsWorld::Contains(BodyId id) const {
    return id.IsValid() && _impl->Find(id);
}

std::size_t PhysicsWorld::BodyCount() const { return _impl->count; }

void PhysicsWorld::SetEnabled(BodyId id, bool enabled) {
    Impl::Body& body = _impl->Get(id);
    if (body.enabled == enabled) return;
    body.enabled = enabled;
    if (enabled) {
        if (body.rigid && body.desc.motion == MotionKind::Dynamic) body.rigid->activate(true);
        _impl->PutIn(body);
    } else {
        _impl->TakeOut(body);
        _impl->ForgetContacts(id);
    }
}

bool PhysicsWorld::IsEnabled(BodyId id) const { return _impl->Get(id).enabled; }

void PhysicsWorld::SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
    Impl::Body& body = _impl->Get(id);
    const btTransform pose = ToBt(position, rotation);
    btCollisionObject& object = *body.object;
    const btTransform& current = object.getWorldTransform();
    if (current.getOrigin() == pose.getOrigin() && current.getBasis() == pose.getBasis()) return;
    object.setWorldTransform(pose);
    // A kinematic body keeps its previous interpolation pose: Bullet derives its velocity from the
    // move, so it pushes dynamic bodies it meets. Everything else arrives without a velocity.
    if (!(body.rigid && body.desc.motion == MotionKind::Kinematic)) object.setInterpolationWorldTransform(pose);
    if (body.rigid && body.desc.motion == MotionKind::Dynamic) body.rigid->activate(true);
    if (!body.rigid && object.getActivationState() == ISLAND_SLEEPING) {
        // A resting trigger turned in place (a spinning pickup) keeps its bounds, and so its rest. One that moves
        // stays awake from now on: asleep, the broadphase would shift it between its resting and its moving tree
        // (building nodes) each time.
        if (body.inWorld && BoundsUnchanged(object)) return;
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    if (!body.inWorld) return;
    // The step refreshes an awake body's bounds anyway: until then (or until a query) they wait.
    if (!object.isActive()) {
        _impl->world.updateSingleAabb(&object);
    } else if (!body.boundsStale) {
        body.boundsStale = true;
        _impl->staleBounds.push_back(id);
    }
}

Pose PhysicsWorld::GetPose(BodyId id) const {
    const btTransform& t = _impl->Get(id).object->getWorldTransform();
    return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

void PhysicsWorld::SetMotion(BodyId id, MotionKind motion, float mass) {
    Impl::Body& body = _impl->Get(id);
    RequireMass(motion, mass);
    const BodyDesc before = body.desc;
    body.desc.motion = motion;
    body.desc.mass = motion == MotionKind::Dynamic ? mass : body.desc.mass;
    try {
        _impl->Rebuild(id, false);
    } catch (...) {
        body.desc = before;
        throw;
    }
}

MotionKind PhysicsWorld::Motion(BodyId id) const { return _impl->Get(id).desc.motion; }

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    Impl::Body& body = _impl->Get(id);
    body.desc.useGravity = useGravity;
    if (body.rigid && body.desc.motion == MotionKind::Dynamic) {
        _impl->ApplyGravitySetting(*body.rigid, useGravity);
        body.rigid->activate(true);
    }
}

glm::vec3 PhysicsWorld::LinearVelocity(BodyId id) const {
    const Impl::Body& body = _impl->Get(id);
    return body.rigid ? ToGlm(body.rigid->getLinearVelocity()) : glm::vec3(0.0f);
}

void PhysicsWorld::SetShape(BodyId id, const ShapeDesc& shape) {
    Impl::Body& body = _impl->Get(id);
    const ShapeDesc before = body.desc.shape;
    body.desc.shape = shape;
    try {
        _impl->Rebuild(id, true);
    } catch (...) {
        body.desc.shape = before;
        throw;
    }
}

void PhysicsWorld::SetScale(BodyId id, const glm::vec3& scale) {
    Impl::Body& body = _impl->Get(id);
    if (body.desc.scale == scale) return;
    const glm::vec3 before = body.desc.scale;
    body.desc.scale = scale;
    try {
        _impl->Rebuild(id, true);
    } catch (...) {
        body.desc.scale = before;
        throw;
    }
}

void PhysicsWorld::IgnoreCollision(BodyId a, BodyId b, bool ignore) {
    Impl::Body& x = _impl->Get(a);
    Impl::Body& y = _impl->Get(b);
    if (a == b || IsCollisionIgnored(a, b) == ignore) return;
    if (ignore) {
        x.ignored.push_back(b);
        y.ignored.push_back(a);
    } else {
        std::erase(x.ignored, b);
        std::erase(y.ignored, a);
    }
    _impl->ApplyIgnore(a, b, ignore);
}

bool PhysicsWorld::IsCollisionIgnored(BodyId a, BodyId b) const {
    const auto& ignored = _impl->Get(a).ignored;
    _impl->Get(b);  // b must exist too
    return std::find(ignored.begin(), ignored.end(), b) != ignored.end();
}

int PhysicsWorld::OwnerId(BodyId id) const { return _impl->Get(id).desc.ownerId; }
void* PhysicsWorld::UserData(BodyId id) const { return _impl->Get(id).desc.user; }
const std::string& PhysicsWorld::Tag(BodyId id) const { return _impl->Get(id).desc.tag; }
void PhysicsWorld::SetTag(BodyId id, std::string tag) { _impl->Get(id).desc.tag = std::move(tag); }
bool PhysicsWorld::IsTrigger(BodyId id) const { return _impl->Get(id).desc.trigger; }

void PhysicsWorld::Step(float dt) {
    _impl->events.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt)) dt = 0.0f;
    _impl->RefreshBounds(true);
    const int subSteps = _impl->world.stepSimulation(dt, kMaxSubSteps, kSubStep);
    if (subSteps == 0) {
        // Too short a frame for a sub-step: bodies stay put, but contacts still follow the new poses.
        _impl->world.performDiscreteCollisionDetection();
        _impl->CollectContacts();
    }
    _impl->BoundsRefreshed();
}

const std::vector<ContactEvent>& PhysicsWorld::ContactEvents() const { return _impl->events; }

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) const {
    glm::vec3 unit;
    float length;
    if (!_impl->PrepareRay(origin, direction, maxDistance, unit, length)) return std::nullopt;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    result.m_collisionFilterGroup = kRayGroup;
    _impl->RefreshBounds(false);
    _impl->world.rayTest(from, to, result);
    if (!result.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.body = _impl->IdOf(result.m_collisionObject);
    hit.distance = result.m_closestHitFraction * length;
    hit.point = origin + unit * hit.distance;
    hit.normal = glm::normalize(ToGlm(result.m_hitNormalWorld));
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) const {
    std::vector<RaycastHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}

namespace {
// Every hit along a ray, the nearest per body kept as it comes (a mesh reports every triangle it crosses).
template <class IdOf>
struct NearestPerBody : btCollisionWorld::RayResultCallback {
    NearestPerBody(std::vector<RaycastHit>& hits, IdOf idOf, const glm::vec3& origin, const glm::vec3& unit,
                   float length)
        : hits(hits), idOf(idOf), origin(origin), unit(unit), length(length) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_collisionObject = result.m_collisionObject;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        RaycastHit hit;
        hit.body = idOf(result.m_collisionObject);
        hit.distance = result.m_hitFraction * length;
        hit.point = origin + unit * hit.distance;
        hit.normal = glm::normalize(ToGlm(normal));
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.body == hit.body; });
        if (same == hits.end()) hits.push_back(hit);
        else if (hit.distance < same->distance) *same = hit;
        return m_closestHitFraction;  // every hit, so the ray is never shortened
    }
    std::vector<RaycastHit>& hits;
    IdOf idOf;
    glm::vec3 origin, unit;
    float length;
};
}  // namespace

void PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::vector<RaycastHit>& hits) const {
    hits.clear();
    glm::vec3 unit;
    float length;
    if (!_impl->PrepareRay(origin, direction, maxDistance, unit, length)) return;
    const btVector3 from = ToBt(origin), to = ToBt(origin + unit * length);
    const Impl& impl = *_impl;
    NearestPerBody result(hits, [&impl](const btCollisionObject* o) { return impl.IdOf(o); }, origin, unit, length);
    result.m_collisionFilterGroup = kRayGroup;
    _impl->RefreshBounds(false);
    _impl->world.rayTest(from, to, result);
    // Nearest first; equal distances in body order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
        return x.distance != y.distance ? x.distance < y.distance : x.body < y.body;
    });
}

btDiscreteDynamicsWorld& PhysicsWorld::nativeWorld() {
    _impl->RefreshBounds(false);  // whatever the caller asks of Bullet sees every body where it is
    return _impl->world;
}

}  // namespace Skyvane::Engine
