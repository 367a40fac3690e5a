// SkinnedMeshRenderer: a MeshRenderer whose mesh bends with bone transforms (a character's limbs, head, tail).
// Each mesh bone is a child object found by name under the renderer (created at its rest pivot when missing); move those.
#pragma once
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane::Engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    void Awake() override { ResolveBones(); }
    void SetMesh(std::shared_ptr<const Mesh> mesh) override;

    // The bone transforms, in the mesh's bone order (found or created on first use).
    const std::vector<Ref<Transform>>& bones();
    // The bone of that name, or nullptr.
    Transform* FindBone(const std::string& name);
    // World matrices that carry each bone's vertices from mesh space to the world: bone world x inverse rest pose.
    const std::vector<glm::mat4>& SkinMatrices();

private:
    void ResolveBones();
    std::vector<Ref<Transform>> _bones;
    std::vector<glm::mat4> _skin;
};

}  // namespace Skyvane::Engine
