// SurfaceState: what a renderer needs to draw one object, resolved from its material and property block.
// SurfaceState::Resolve(material, block) — block values win over the material's; the GL back end reads only this.
#pragma once
#include <glm/vec4.hpp>

#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"

namespace Skyvane::Engine {

struct SurfaceState {
    glm::vec4 baseColor{1.0f};      // straight alpha
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};
    float smoothness = 0.2f;
    bool lit = true;                // false: the unlit shader
    bool transparent = false;       // _Surface 1: alpha is used
    BlendMode srcBlend = BlendMode::One;
    BlendMode dstBlend = BlendMode::Zero;
    bool zWrite = true;
    int cull = 2;                   // 0 off, 1 front, 2 back
    bool premultiplyAlpha = false;  // _ALPHAPREMULTIPLY_ON: colour is multiplied by alpha before blending
    bool castsShadow = true;        // the ShadowCaster pass is on
    int renderQueue = RenderQueue::Geometry;

    // True when the object is drawn in the transparent pass (sorted back to front).
    bool drawnTransparent() const { return renderQueue > RenderQueue::GeometryLast; }
    // True when the destination colour takes part in blending.
    bool blends() const { return !(srcBlend == BlendMode::One && dstBlend == BlendMode::Zero); }

    static SurfaceState Resolve(const Material& material, const MaterialPropertyBlock* block = nullptr);
};

}  // namespace Skyvane::Engine
