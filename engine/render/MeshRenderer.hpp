// MeshRenderer: draws a mesh with a material at its object's transform.
// Scene JSON: {"type":"MeshRenderer","mesh":"rock","params":{"seed":3},"material":{"color":[..]}}; in code SetMesh/SetSharedMaterial.
#pragma once
#include <memory>
#include <string>

#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

class FieldReader;

class MeshRenderer : public Component {
public:
    MeshRenderer();

    const std::shared_ptr<const Mesh>& mesh() const { return _mesh; }
    virtual void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }

    // The material this renderer draws with, possibly shared with other renderers. After material() has been
    // called, this is the renderer's own copy.
    Material& sharedMaterial() const { return *_material; }
    const std::shared_ptr<Material>& sharedMaterialPtr() const { return _material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: a copy of the shared one made on the first call, private to this renderer,
    // which draws with it from then on. Changing it changes no other renderer.
    Material& material();
    bool hasMaterialInstance() const { return _ownsMaterial; }

    // Overrides laid over the material for this renderer only. The block is copied; an empty block clears.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    // Copies the renderer's overrides into `out` (replacing what it held).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return _block; }

    bool castShadows = true;
    bool receiveShadows = true;

    // The mesh's box in world space.
    Bounds worldBounds() const;

    // Fields: "mesh" (a MeshLibrary kind), "params" (its parameters), "material" (a file path or a description),
    // "castShadows", "receiveShadows".
    void Reflect(FieldReader& f);

private:
    std::shared_ptr<const Mesh> _mesh;
    std::shared_ptr<Material> _material;
    MaterialPropertyBlock _block;
    bool _ownsMaterial = false;
};

}  // namespace Skyvane::Engine
