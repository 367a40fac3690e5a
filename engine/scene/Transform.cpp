/*
 * Works out world poses on demand by walking up the parent chain; just the local values are
 * stored, so moving a parent needs no update of its children. World setters convert their argument
 * into the parent's frame and store the result as a local value. Changed stamps the transform with
 * a global clock, which ChangedSince compares along the same chain. SetParent keeps both
 * directions of the parent/child link and the active state in step.
 */
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(_localRotation)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    _localRotation = glm::quat(glm::radians(degrees));
    Changed();
}

glm::vec3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

namespace {
// Stored rotations may drift from unit length (code may write quaternion components directly);
// composing always uses the unit rotation so nothing is scaled by it.
glm::quat Unit(const glm::quat& q) {
    float length2 = glm::dot(q, q);
    // A zero quaternion is returned as it is, since dividing by its length would give NaN.
    return length2 > 0.0f && length2 != 1.0f ? q / std::sqrt(length2) : q;
}
}  // namespace

glm::quat Transform::rotation() const {
    return _parent ? _parent->rotation() * Unit(_localRotation) : Unit(_localRotation);
}

// Multiplies per axis and leaves rotation out. Under a parent scaled (2,1,1), a child turned 90
// degrees about Z still reports (2,1,1), though it is the child's Y axis that gets stretched.
glm::vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPosition(const glm::vec3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    Changed();
}

void Transform::SetRotation(const glm::quat& r) {
    // World rotation is parent * local, so the local part is inverse(parent) * world; the order
    // matters because quaternions do not commute.
    _localRotation = _parent ? glm::inverse(_parent->rotation()) * r : r;
    Changed();
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetPosition(p);
    SetRotation(r);
}

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 direction = worldPoint - position();
    // A target within 1e-6 units gives no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::toMat4(Unit(_localRotation)) *
                      glm::scale(glm::mat4(1.0f), _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    // Scale, rotate, then translate, as in localToWorldMatrix. With scale 2, no rotation and
    // position (1,0,0), local (3,0,0) becomes (7,0,0).
    glm::vec3 p = Unit(_localRotation) * (_localScale * local) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    glm::vec3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    // Undoes TransformPoint in reverse order, starting from the root. It divides by the scale, so
    // each axis needs a non-zero scale; SetPosition under a parent depends on this too.
    return (glm::inverse(Unit(_localRotation)) * (inParent - _localPosition)) / _localScale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    for (Transform* p = newParent; p; p = p->_parent)
        if (p == this) return;  // never parent an object under its own child
    // Read while the old parent is still linked; after the switch these getters would answer for
    // the new one.
    glm::vec3 worldPosition = position();
    glm::quat worldRotation = rotation();
    glm::vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();
    if (_parent) std::erase(_parent->_children, this);
    _parent = newParent;
    if (_parent) _parent->_children.push_back(this);
    // Needed even when the local values stay, because the new chain may give another world pose.
    Changed();
    // A new parent may bring a new rigid body to this object's colliders, among others.
    SceneManager::Instance().Touch();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Solved per axis: world scale 6 under a parent whose lossy scale is 2 gives local scale
        // 3.
        _localScale = _parent ? worldScale / _parent->lossyScale() : worldScale;
    }
    gameObject().RefreshActiveInHierarchy();
    bool nowActive = gameObject().activeInHierarchy();
    if (wasActive != nowActive) gameObject().PropagateActivation(nowActive);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* child : _children)
        if (child->gameObject().name() == name) return child;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// Builds three perpendicular unit axes and uses them as matrix columns. For forward (0,0,1) and up
// (0,1,0), x is (1,0,0) and y is (0,1,0), the identity. forward must not be zero because it is
// normalised; LookAt filters that case out.
glm::quat Transform::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    glm::vec3 z = glm::normalize(forward);
    glm::vec3 x = glm::cross(up, z);
    if (glm::dot(x, x) < 1e-12f) {
        // forward is parallel to up: pick any perpendicular right axis
        x = glm::cross(glm::abs(z.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), z);
    }
    x = glm::normalize(x);
    // Computed afresh because up need not be perpendicular to forward.
    glm::vec3 y = glm::cross(z, x);
    return glm::quat_cast(glm::mat3(x, y, z));
}

}  // namespace Skyvane::Engine
