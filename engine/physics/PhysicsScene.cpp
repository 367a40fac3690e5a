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
    for (Collider* c : colliders_) {
        c->scene_ = nullptr;
        c->body_ = {};
    }
    colliders_.clear();
}

void PhysicsScene::Register(Collider& collider) {
    if (collider.scene_ == this) return;
    colliders_.push_back(&collider);
    collider.scene_ = this;
    Build(collider);
}

void PhysicsScene::Unregister(Collider& collider) {
    if (collider.scene_ != this) return;
    std::erase(colliders_, &collider);
    if (collider.body_.IsValid()) world_.Remove(collider.body_);
    collider.body_ = {};
    collider.scene_ = nullptr;
    collider.wrote_ = false;
}

MotionKind PhysicsScene::DesiredMotion(Collider& collider, Rigidbody* body) {
    if (!body) return MotionKind::Static;
    if (body->isKinematic) return MotionKind::Kinematic;
    // One collider carries a dynamic body; the others of the same body follow it kinematically.
    // Prefer a solid collider on the body's own object, and keep the choice once made.
    Collider* driver = body->driver_.get();
    if (!driver || driver->scene_ != this || driver->attachedRigidbody() != body) {
        driver = nullptr;
        int best = -1;
        for (Collider* c : colliders_) {
            if (c->attachedRigidbody() != body) continue;
            const int score = (&c->gameObject() == &body->gameObject() ? 2 : 0) + (c->isTrigger ? 0 : 1);
            if (score > best) {
                best = score;
                driver = c;
            }
        }
        body->driver_ = driver ? Ref<Collider>(driver) : Ref<Collider>();
    }
    return driver == &collider ? MotionKind::Dynamic : MotionKind::Kinematic;
}

void PhysicsScene::Build(Collider& collider) {
    if (collider.body_.IsValid()) world_.Remove(collider.body_);
    collider.body_ = {};
    collider.wrote_ = false;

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
    collider.built_ = desc.shape;
    collider.built_.vertices.clear();
    collider.built_.indices.clear();
    collider.builtTrigger_ = desc.trigger;
    collider.attachedTo_ = body ? Ref<Rigidbody>(body) : Ref<Rigidbody>();
    collider.builtScale_ = desc.scale;
    collider.motion_ = desc.motion;
    collider.mass_ = desc.mass;
    collider.useGravity_ = desc.useGravity;
    collider.placedAt_ = Transform::ChangeClock();
    collider.placed_ = true;
    // A mesh collider whose mesh is not filled in yet simply has nothing to collide with.
    if (desc.shape.kind == ShapeKind::Mesh && desc.shape.indices.empty()) return;
    try {
        collider.body_ = world_.Add(desc);
    } catch (const std::exception& e) {
        LogFailure(collider, e);
        return;
    }
    // The colliders of one rigid body never touch each other.
    if (!body) return;
    for (Collider* other : colliders_) {
        if (other != &collider && other->body_.IsValid() && other->attachedRigidbody() == body) {
            world_.IgnoreCollision(collider.body_, other->body_);
        }
    }
}

void PhysicsScene::Sync(Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    const bool rebuild = !collider.SameShape(collider.built_) || collider.isTrigger != collider.builtTrigger_ ||
                         collider.attachedTo_.get() != body;
    if (rebuild) {
        Build(collider);
        return;
    }
    if (!collider.body_.IsValid()) return;  // empty or rejected shape; waits for a change

    Transform& transform = collider.transform();
    const MotionKind motion = DesiredMotion(collider, body);
    const float mass = body ? std::max(body->mass, kMinMass) : 1.0f;
    const bool useGravity = body ? body->useGravity : true;
    // A static or kinematic body stays where it was placed until its object (or one above it) changes.
    const bool unmoved = motion != MotionKind::Dynamic && collider.motion_ != MotionKind::Dynamic &&
                         collider.placed_ && !transform.ChangedSince(collider.placedAt_);
    if (!unmoved) Place(collider, motion, body);

    if (motion != collider.motion_ || (motion == MotionKind::Dynamic && mass != collider.mass_)) {
        world_.SetMotion(collider.body_, motion, mass);
        collider.motion_ = motion;
        collider.mass_ = mass;
        collider.wrote_ = false;
    }
    if (useGravity != collider.useGravity_) {
        world_.SetUseGravity(collider.body_, useGravity);
        collider.useGravity_ = useGravity;
    }
}

void PhysicsScene::Place(Collider& collider, MotionKind motion, Rigidbody* body) {
    Transform& transform = collider.transform();
    collider.placedAt_ = Transform::ChangeClock();
    collider.placed_ = true;
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();

    const glm::vec3 scale = transform.lossyScale();
    if (scale != collider.builtScale_) {
        collider.builtScale_ = scale;
        world_.SetScale(collider.body_, scale);
    }

    if (motion == MotionKind::Dynamic) {
        if (&body->gameObject() != &collider.gameObject()) {
            const glm::quat inverse = glm::inverse(body->transform().rotation());
            collider.offsetRotation_ = inverse * rotation;
            collider.offsetPosition_ = inverse * (position - body->transform().position());
        }
        // A dynamic body moves itself; only a move made by code since the last step teleports it.
        const bool teleported = !collider.wrote_ || MovedSince(position, rotation, collider.writtenPosition_,
                                                               collider.writtenRotation_);
        if (collider.motion_ != MotionKind::Dynamic || teleported) world_.SetPose(collider.body_, position, rotation);
    } else {
        world_.SetPose(collider.body_, position, rotation);
    }
}

void PhysicsScene::SyncTransforms() {
    // A sync only builds and moves bodies; no collider joins or leaves during it.
    for (Collider* c : colliders_) {
        try {
            Sync(*c);
        } catch (const std::exception& e) {
            LogFailure(*c, e);
        }
    }
    syncedClock_ = Transform::ChangeClock();
    syncedVersion_ = SceneManager::Instance().version();
    syncedCount_ = colliders_.size();
}

void PhysicsScene::SyncIfChanged() {
    if (syncedClock_ != Transform::ChangeClock() || syncedVersion_ != SceneManager::Instance().version() ||
        syncedCount_ != colliders_.size())
        SyncTransforms();
}

void PhysicsScene::WriteBack() {
    for (Collider* c : colliders_) {
        if (c->motion_ != MotionKind::Dynamic || !c->body_.IsValid()) continue;
        Rigidbody* body = c->attachedRigidbody();
        if (!body) continue;
        const Pose pose = world_.GetPose(c->body_);
        if (&body->gameObject() == &c->gameObject()) {
            body->transform().SetPositionAndRotation(pose.position, pose.rotation);
        } else {
            const glm::quat rotation = pose.rotation * glm::inverse(c->offsetRotation_);
            body->transform().SetPositionAndRotation(pose.position - rotation * c->offsetPosition_, rotation);
        }
        // Read back through the hierarchy, so the next sync compares like with like.
        c->writtenPosition_ = c->transform().position();
        c->writtenRotation_ = c->transform().rotation();
        c->wrote_ = true;
    }
}

Collider* PhysicsScene::ColliderOf(BodyId id) const {
    if (!world_.Contains(id)) return nullptr;
    auto* collider = static_cast<Collider*>(world_.UserData(id));
    return collider && collider->scene_ == this && collider->body_ == id && !collider->IsDestroyed() ? collider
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
                std::vector<std::shared_ptr<Component>>& components = hookTargets_;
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
    world_.Step(dt);
    WriteBack();
    // A copy: a hook that removes a body also takes its pending events out of the world's list.
    delivering_ = world_.ContactEvents();
    Deliver(delivering_);
}

std::optional<ColliderHit> PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) {
    SyncIfChanged();
    const std::optional<RaycastHit> hit = world_.Raycast(origin, direction, maxDistance);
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
    world_.RaycastAll(origin, direction, maxDistance, rayHits_);
    for (const RaycastHit& hit : rayHits_) {
        if (Collider* collider = ColliderOf(hit.body)) {
            hits.push_back(ColliderHit{collider, hit.point, hit.normal, hit.distance});
        }
    }
}

glm::vec3 PhysicsScene::VelocityOf(const Rigidbody& body) const {
    const Collider* driver = body.driver_.get();
    if (!driver || driver->scene_ != this || !driver->body_.IsValid() || driver->motion_ != MotionKind::Dynamic) {
        return glm::vec3(0.0f);
    }
    return world_.LinearVelocity(driver->body_);
}

}  // namespace Skyvane::Engine
