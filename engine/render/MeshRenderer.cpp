/*
 * Ties a mesh and a material to a scene object and fills both from scene JSON. _ownsMaterial tells
 * whether _material is this renderer's private copy: material() makes the copy and sets the flag,
 * SetSharedMaterial clears it. _material is kept non-null throughout, because the accessors
 * dereference it unchecked.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/assets/FieldReader.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane::Engine {

MeshRenderer::MeshRenderer() : _material(std::make_shared<Material>()) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    _material = material ? std::move(material) : std::make_shared<Material>();
    _ownsMaterial = false;
}

Material& MeshRenderer::material() {
    if (!_ownsMaterial) {
        // Later changes to the shared material no longer reach this renderer.
        _material = std::make_shared<Material>(*_material);
        _ownsMaterial = true;
    }
    return *_material;
}

Bounds MeshRenderer::worldBounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!_mesh) {
        glm::vec3 p = transform().position();
        return Bounds{p, p};
    }
    return _mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::Reflect(FieldReader& f) {
    std::string kind;
    f("mesh", kind);
    if (!kind.empty()) {
        // Get throws for an unknown kind, and calling it here makes the error point at "mesh" even
        // when "params" is present.
        if (!MeshLibrary::Has(kind)) MeshLibrary::Get(kind, nlohmann::json::object(), f.context().file(), f.path() + "/mesh");
        nlohmann::json params = f.Has("params") ? f.json().at("params") : nlohmann::json::object();
        SetMesh(MeshLibrary::Get(kind, params, f.context().file(), f.path() + (f.Has("params") ? "/params" : "/mesh")));
    }
    if (f.Has("material")) SetSharedMaterial(MaterialLibrary::FromJson(f.json().at("material"), f.context().file(), f.path() + "/material"));
    f("castShadows", castShadows);
    f("receiveShadows", receiveShadows);
}

}  // namespace Skyvane::Engine
