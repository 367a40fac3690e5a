#include "engine/physics/PhysicsScene.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

#include <algorithm>
#include <cmath>
#include <memory>

namespace Skyvane::Engine {
namespace {

constexpr float kMinMass = 1e-7f;

void LogFailure(const Collider& collider, const std::exception& e) {
    Log::Error(collider.gameObject().name() + "/" + collider.typeName() + " physics: " + e.what());
}

// Whether the object was moved by code since the simulation last placed it.
bool MovedSince(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& writtenPosition,
                const glm::quat& writtenRotation) {
    const glm::vec3 d = position - writtenPosition;
    return glm::dot(d, d) > 1e-8f || std::abs(glm::dot(rotation, writtenRotation)) < 1.0f - 1e-6f;
}

}  // namespace

PhysicsScene& PhysicsScene::Instance() {
    static PhysicsScene instance;
    return instance;
}

PhysicsScene::~PhysicsScene() {
    // Colliders may outlive this at shut-down; make sure they no longer point here.
    for (Collider* c : _colliders) {
        c->_scene = nullptr;
        c->_body = {};
    }
    _colliders.clear();
}

void PhysicsScene::Register(Collider& collider) {
    if (collider._scene == this) return;
    _colliders.push_back(&collider);
    collider._scene = this;
    Build(collider);
}

void PhysicsScene::Unregister(Collider& collider) {
    if (collider._scene != this) return;
    std::erase(_colliders, &collider);
    if (collider._body.IsValid()) _world.Remove(collider._body);
    collider._body = {};
    collider._scene = nullptr;
    collider._wrote = false;
}

MotionKind PhysicsScene::DesiredMotion(Collider& collider, Rigidbody* body) {
    if (!body) return MotionKind::Static;
    if (body->isKinematic) return MotionKind::Kinematic;
    // One collider carries a dynamic body; the others of the same body follow it kinematically.
    // Prefer a solid collider on the body's own object, and keep the choice once made.
    Collider* driver = body->_driver.get();
    if (!driver || driver->_scene != this || driver->attachedRigidbody() != body) {
        driver = nullptr;
        int best = -1;
        for (Collider* c : _colliders) {
            if (c->attachedRigidbody() != body) continue;
            const int score = (&c->gameObject() == &body->gameObject() ? 2 : 0) + (c->isTrigger ? 0 : 1);
            if (score > best) {
                best = score;
                driver = c;
            }
        }
        body->_driver = driver ? Ref<Collider>(driver) : Ref<Collider>();
    }
    return driver == &collider ? MotionKind::Dynamic : MotionKind::Kinematic;
}

void PhysicsScene::Build(Collider& collider) {
    if (collider._body.IsValid()) _world.Remove(collider._body);
    collider._body = {};
    collider._wrote = false;

    GameObject& object = collider.gameObject();
    Rigidbody* body = collider.attachedRigidbody();
    BodyDesc desc;
    desc.shape = collider.Shape();
    desc.position = collider.transform().position();
    desc.rotation = collider.transform().rotation();
    desc.scale = collider.transform().lossyScale();
    desc.motion = DesiredMotion(collider, body);
    desc.mass = body ? std::max(body->mass, kMinMass) : 1.0f;
    desc.useGravity = body ? body->useGravity : true;
    desc.trigger = collider.isTrigger;
    desc.dynamicOnly = collider.dynamicOnly;
    desc.ownerId = static_cast<int>(object.GetInstanceID());
    desc.user = &collider;
    desc.tag = object.tag();

    // Remember what was asked for even if it fails, so a bad shape is reported once, not every frame.
    collider._built = desc.shape;
    collider._built.vertices.clear();
    collider._built.indices.clear();
    collider._builtTrigger = desc.trigger;
    collider._attachedTo = body ? Ref<Rigidbody>(body) : Ref<Rigidbody>();
    collider._builtScale = desc.scale;
    collider._motion = desc.motion;
    collider._mass = desc.mass;
    collider._useGravity = desc.useGravity;
    collider._placedAt = Transform::ChangeClock();
    collider._placed = true;
    // A mesh collider whose mesh is not filled in yet simply has nothing to collide with.
    if (desc.shape.kind == ShapeKind::Mesh && desc.shape.indices.empty()) return;
    try {
        collider._body = _world.Add(desc);
    } catch (const std::exception& e) {
        LogFailure(collider, e);
        return;
    }
    // The colliders of one rigid body never touch each other.
    if (!body) return;
    for (Collider* other : _colliders) {
        if (other != &collider && other->_body.IsValid() && other->attachedRigidbody() == body) {
            _world.IgnoreCollision(collider._body, other->_body);
        }
    }
}

void PhysicsScene::Sync(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    const bool rebuild = !collider.SameShape(collider._built) || collider.isTrigger != collider._builtTrigger ||
                         collider._attachedTo.get() != body;
    if (rebuild) {
        Build(collider);
        return;
    }
    if (!collider._body.IsValid()) return;  // empty or rejected shape; waits for a change

    Transform& transform = collider.transform();
    const MotionKind motion = DesiredMotion(collider, body);
    const float mass = body ? std::max(body->mass, kMinMass) : 1.0f;
    const bool useGravity = body ? body->useGravity : true;
    // A static or kinematic body stays where it was placed until its object (or one above it) changes.
    const bool unmoved = motion != MotionKind::Dynamic && collider._motion != MotionKind::Dynamic &&
                         collider._placed && !transform.ChangedSince(collider._placedAt);
    if (!unmoved) Place(collider, motion, body);

    if (motion != collider._motion || (motion == MotionKind::Dynamic && mass != collider._mass)) {
        _world.SetMotion(collider._body, motion, mass);
        collider._motion = motion;
        collider._mass = mass;
        collider._wrote = false;
    }
    if (useGravity != collider._useGravity) {
        _world.SetUseGravity(collider._body, useGravity);
        collider._useGravity = useGravity;
    }
}

void PhysicsScene::Place(Collider& collider, MotionKind motion, Rigidbody* body) {
    Transform& transform = collider.transform();
    collider._placedAt = Transform::ChangeClock();
    collider._placed = true;
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();

    const glm::vec3 scale = transform.lossyScale();
    if (scale != collider._builtScale) {
        collider._builtScale = scale;
        _world.SetScale(collider._body, scale);
    }

    if (motion == MotionKind::Dynamic) {
        if (&body->gameObject() != &collider.gameObject()) {
            const glm::quat inverse = glm::inverse(body->transform().rotation());
            collider._offsetRotation = inverse * rotation;
            collider._offsetPosition = inverse * (position - body->transform().position());
        }
        // A dynamic body moves itself; only a move made by code since the last step teleports it.
        const bool teleported = !collider._wrote || MovedSince(position, rotation, collider._writtenPosition,
                                                               collider._writtenRotation);
        if (collider._motion != MotionKind::Dynamic || teleported) _world.SetPose(collider._body, position, rotation);
    } else {
        _world.SetPose(collider._body, position, rotation);
    }
}

void PhysicsScene::SyncTransforms() {
    // A sync only builds and moves bodies; no collider joins or leaves during it.
    for (Collider* c : _colliders) {
        try {
            Sync(*c);
        } catch (const std::exception& e) {
            LogFailure(*c, e);
        }
    }
    _syncedClock = Transform::ChangeClock();
    _syncedVersion = SceneManager::Instance().version();
    _syncedCount = _colliders.size();
}

void PhysicsScene::SyncIfChanged() {
    if (_syncedClock != Transform::ChangeClock() || _syncedVersion != SceneManager::Instance().version() ||
        _syncedCount != _colliders.size())
        SyncTransforms();
}

void PhysicsScene::WriteBack() {
    for (Collider* c : _colliders) {
        if (c->_motion != MotionKind::Dynamic || !c->_body.IsValid()) continue;
        Rigidbody* body = c->attachedRigidbody();
        if (!body) continue;
        const Pose pose = _world.GetPose(c->_body);
        if (&body->gameObject() == &c->gameObject()) {
            body->transform().SetPositionAndRotation(pose.position, pose.rotation);
        } else {
            const glm::quat rotation = pose.rotation * glm::inverse(c->_offsetRotation);
            body->transform().SetPositionAndRotation(pose.position - rotation * c->_offsetPosition, rotation);
        }
        // Read back through the hierarchy, so the next sync compares like with like.
        c->_writtenPosition = c->transform().position();
        c->_writtenRotation = c->transform().rotation();
        c->_wrote = true;
    }
}

Collider* PhysicsScene::ColliderOf(BodyId id) const {
    if (!_world.Contains(id)) return nullptr;
    auto* collider = static_cast<Collider*>(_world.UserData(id));
    return collider && collider->_scene == this && collider->_body == id && !collider->IsDestroyed() ? collider
                                                                                                      : nullptr;
}

void PhysicsScene::Deliver(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& e : events) {
        Collider* a = ColliderOf(e.a);
        Collider* b = ColliderOf(e.b);
        if (!a || !b) continue;  // one of them left during an earlier hook
        if (Rigidbody* shared = a->attachedRigidbody(); shared && shared == b->attachedRigidbody()) continue;
        // Hooks may destroy either side; keep both alive and stop once one has left the simulation.
        const std::shared_ptr<Object> holdA = a->shared_from_this(), holdB = b->shared_from_this();
        auto bothTakePart = [&] { return ColliderOf(e.a) == a && ColliderOf(e.b) == b; };

        auto send = [&](Collider& self, Collider& other, bool selfIsA) {
            // The collider's own object hears it, and so does its rigid body's object when that is another one.
            GameObject* targets[2] = {&self.gameObject(), nullptr};
            if (Rigidbody* body = self.attachedRigidbody(); body && &body->gameObject() != targets[0]) {
                targets[1] = &body->gameObject();
            }
            Collision collision;
            if (!e.trigger) {
                collision.collider = Ref<Collider>(&other);
                collision.gameObject = Ref<GameObject>(&other.gameObject());
                if (Rigidbody* otherBody = other.attachedRigidbody()) collision.rigidbody = Ref<Rigidbody>(otherBody);
                collision.point = e.point;
                collision.normal = selfIsA ? e.normal : -e.normal;
                collision.separation = e.separation;
            }
            for (GameObject* target : targets) {
                if (!target) continue;
                // A copy, as hooks may add or remove components; it keeps its room from contact to contact.
                std::vector<std::shared_ptr<Component>>& components = _hookTargets;
                components.assign(target->components().begin(), target->components().end());
                for (const std::shared_ptr<Component>& component : components) {
                    if (!bothTakePart()) return;
                    if (!component->isActiveAndEnabled()) continue;
                    if (e.trigger) {
                        SceneManager::SafeCall(*component, "OnTriggerEnter",
                                               [&] { component->OnTriggerEnter(other); });
                    } else {
                        SceneManager::SafeCall(*component, "OnCollisionEnter",
                                               [&] { component->OnCollisionEnter(collision); });
                    }
                }
            }
        };
        send(*a, *b, true);
        send(*b, *a, false);
    }
}

void PhysicsScene::Step(float dt) {
    SyncTransforms();
    _world.Step(dt);
    WriteBack();
    // A copy: a hook that removes a body also takes its pending events out of the world's list.
    _delivering = _world.ContactEvents();
    Deliver(_delivering);
}

std::optional<ColliderHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) {
    SyncIfChanged();
    const std::optional<RaycastHit> hit = _world.Raycast(origin, direction, maxDistance);
    if (!hit) return std::nullopt;
    Collider* collider = ColliderOf(hit->body);
    if (!collider) return std::nullopt;
    return ColliderHit{collider, hit->point, hit->normal, hit->distance};
}

std::vector<ColliderHit> PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                  float maxDistance) {
    std::vector<ColliderHit> hits;
    RaycastAll(origin, direction, maxDistance, hits);
    return hits;
}

void PhysicsScene::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              std::vector<ColliderHit>& hits) {
    SyncIfChanged();
    hits.clear();
    // Room for a ray crossing many bodies, made at the first cast rather than whenever a ray first crosses more.
    constexpr size_t kHitRoom = 64;
    if (_rayHits.capacity() < kHitRoom) _rayHits.reserve(kHitRoom);
    if (hits.capacity() < kHitRoom) hits.reserve(kHitRoom);
    _world.RaycastAll(origin, direction, maxDistance, _rayHits);
    for (const RaycastHit& hit : _rayHits) {
        if (Collider* collider = ColliderOf(hit.body)) {
            hits.push_back(ColliderHit{collider, hit.point, hit.normal, hit.distance});
        }
    }
}

glm::vec3 PhysicsScene::VelocityOf(const Rigidbody& body) const {
    const Collider* driver = body._driver.get();
    if (!driver || driver->_scene != this || !driver->_body.IsValid() || driver->_motion != MotionKind::Dynamic) {
        return glm::vec3(0.0f);
    }
    return _world.LinearVelocity(driver->_body);
}

}  // namespace Skyvane::Engine
