/*
 * Fills the ComponentRegistry with one entry per scene-file name, pairing each name with the class
 * given as template argument; the engine's render component types reach it only through this
 * function.
 */
#include "engine/render/RenderComponents.hpp"

#include "engine/assets/ComponentRegistry.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadText.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"

namespace Skyvane::Engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<RenderSettings>("RenderSettings");
    // One class sits under two names, so scene files that say either name get the same component.
    ComponentRegistry::Register<ParticleBurst>("ParticleSystem");
    ComponentRegistry::Register<ParticleBurst>("ParticleBurst");
    ComponentRegistry::Register<HeadText>("HeadText");
}

}  // namespace Skyvane::Engine
