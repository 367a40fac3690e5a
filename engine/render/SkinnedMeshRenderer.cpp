/*
 * Ties mesh bones to scene transforms and turns them into skinning matrices. SkinMatrices and
 * FindBone go through bones(), which resolves again whenever the cached list no longer fits the
 * mesh or a transform has died.
 */
#include "engine/render/SkinnedMeshRenderer.hpp"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {
namespace {
// Depth first: a child's whole subtree is searched before its next sibling, and the root itself is
// not tested.
Transform* FindDescendant(Transform& root, const std::string& name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}
}  // namespace

void SkinnedMeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    MeshRenderer::SetMesh(std::move(mesh));
    _bones.clear();
}

void SkinnedMeshRenderer::ResolveBones() {
    _bones.clear();
    const std::shared_ptr<const Mesh>& m = mesh();
    if (!m || m->bones.empty()) return;
    for (size_t i = 0; i < m->bones.size(); ++i) {
        const Bone& bone = m->bones[i];
        Transform* found = FindDescendant(transform(), bone.name);
        if (!found) {
            // Reads an entry pushed earlier in this loop, so parents must come before their
            // children in the mesh.
            Transform* parent = bone.parent >= 0 ? _bones[static_cast<size_t>(bone.parent)].get() : &transform();
            if (!parent) parent = &transform();
            glm::vec3 parentPivot = bone.parent >= 0 ? m->bones[static_cast<size_t>(bone.parent)].pivot : glm::vec3(0.0f);
            GameObject& object = SceneManager::Instance().Create(bone.name, parent);
            // Pivots are in mesh space, so the parent's is subtracted: pivots at y 1.5 and 1.0
            // give a local y of 0.5.
            object.transform().SetLocalPosition(bone.pivot - parentPivot);
            found = &object.transform();
        }
        _bones.emplace_back(found);
    }
}

const std::vector<Ref<Transform>>& SkinnedMeshRenderer::bones() {
    bool stale = mesh() && _bones.size() != mesh()->bones.size();
    for (const auto& b : _bones) stale = stale || !b.alive();
    if (stale) ResolveBones();
    return _bones;
}

Transform* SkinnedMeshRenderer::FindBone(const std::string& name) {
    const auto& list = bones();
    for (size_t i = 0; i < list.size(); ++i)
        if (mesh()->bones[i].name == name) return list[i].get();
    return nullptr;
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::SkinMatrices() {
    const auto& list = bones();
    _skin.clear();
    const std::shared_ptr<const Mesh>& m = mesh();
    if (!m) return _skin;
    glm::mat4 rendererWorld = transform().localToWorldMatrix();
    for (size_t i = 0; i < m->bones.size(); ++i) {
        Transform* bone = i < list.size() ? list[i].get() : nullptr;
        // Subtracting the pivot first makes the vertex relative to its bone: height 1.7 with pivot
        // 1.5 becomes 0.2, which the bone's world matrix then places.
        _skin.push_back(bone ? bone->localToWorldMatrix() * glm::translate(glm::mat4(1.0f), -m->bones[i].pivot) : rendererWorld);
    }
    if (_skin.empty()) _skin.push_back(rendererWorld);
    return _skin;
}

}  // namespace Skyvane::Engine
