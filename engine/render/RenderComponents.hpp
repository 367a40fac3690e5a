// RenderComponents: registers the render components under their scene-file names.
// Call RegisterRenderComponents() once at start-up, before loading scenes.
#pragma once

namespace Skyvane::Engine {

// MeshRenderer, SkinnedMeshRenderer, Camera, Light, RenderSettings, ParticleBurst (also as "ParticleSystem"), HeadText.
void RegisterRenderComponents();

}  // namespace Skyvane::Engine
