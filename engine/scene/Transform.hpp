// Transform: position, rotation and scale of a GameObject, relative to its parent.
// World getters compose the parent chain; +Z is forward, +Y up, +X right (rotations are glm quaternions).
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <cstdint>
#include <vector>

#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class Transform : public Component {
public:
    // Local values, relative to the parent.
    const glm::vec3& localPosition() const { return _localPosition; }
    const glm::quat& localRotation() const { return _localRotation; }
    const glm::vec3& localScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p) { _localPosition = p; Changed(); }
    void SetLocalRotation(const glm::quat& r) { _localRotation = r; Changed(); }
    void SetLocalScale(const glm::vec3& s) { _localScale = s; Changed(); }
    glm::vec3 localEulerAngles() const;            // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& r);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);
    glm::vec3 eulerAngles() const;                 // degrees
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    // worldPositionStays keeps the world pose; otherwise the local values stay.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    // First direct child with this name, or nullptr.
    Transform* Find(const std::string& name) const;
    Transform& root();

    // Rotation whose +Z points along forward with +Y towards up.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Change tracking, for whoever mirrors world poses (the physics scene): a clock that ticks at every change
    // of any transform, and whether this one's world pose may differ from what it was at a reading of it.
    static uint64_t ChangeClock() { return _clock; }
    bool ChangedSince(uint64_t clock) const {
        for (const Transform* t = this; t; t = t->_parent)
            if (t->_changedAt > clock) return true;
        return false;
    }

private:
    friend class GameObject;
    friend class SceneManager;
    void Changed() { _changedAt = ++_clock; }
    static inline uint64_t _clock = 0;
    uint64_t _changedAt = 0;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
};

}  // namespace Skyvane::Engine
