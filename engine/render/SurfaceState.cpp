/*
 * Flattens a material and an optional property block into the plain values a draw needs. Colours
 * and numbers go through two lookups that prefer the block, while the remaining state is read from
 * the material alone.
 */
#include "engine/render/SurfaceState.hpp"

#include <algorithm>

namespace Skyvane::Engine {
namespace {

struct Ids {
    int baseColor = Shader::PropertyToID(Shader::BaseColor);
    int emission = Shader::PropertyToID(Shader::EmissionColor);
    int smoothness = Shader::PropertyToID(Shader::Smoothness);
    int surface = Shader::PropertyToID(Shader::Surface);
    int srcBlend = Shader::PropertyToID(Shader::SrcBlend);
    int dstBlend = Shader::PropertyToID(Shader::DstBlend);
    int zWrite = Shader::PropertyToID(Shader::ZWrite);
    int cull = Shader::PropertyToID(Shader::Cull);
};
// Built on the first call, so the name lookups happen once and not per draw item.
const Ids& ids() {
    static const Ids i;
    return i;
}

BlendMode ToBlend(float value) {
    int v = static_cast<int>(value);
    // The fraction is cut off first, so 5.9 counts as 5; values outside the enum's 0 to 10 become
    // One.
    return v >= 0 && v <= 10 ? static_cast<BlendMode>(v) : BlendMode::One;
}

}  // namespace

SurfaceState SurfaceState::Resolve(const Material& material, const MaterialPropertyBlock* block) {
    const Ids& id = ids();
    auto color = [&](int p) { return block && block->HasColor(p) ? block->GetColor(p) : material.GetColor(p); };
    auto number = [&](int p, float fallback) {
        if (block && block->HasFloat(p)) return block->GetFloat(p);
        return material.HasProperty(p) ? material.GetFloat(p) : fallback;
    };
    SurfaceState s;
    s.baseColor = color(id.baseColor);
    // Black when neither source sets an emission, so nothing is added after lighting.
    s.emission = material.HasProperty(id.emission) || (block && block->HasColor(id.emission)) ? color(id.emission)
                                                                                               : glm::vec4(0, 0, 0, 1);
    s.smoothness = std::clamp(number(id.smoothness, 0.2f), 0.0f, 1.0f);
    s.lit = material.shader() != Shader::Unlit;
    s.transparent = number(id.surface, 0.0f) >= 0.5f;
    // Blend factors, depth writes and culling are material state: a property block cannot change them.
    s.srcBlend = ToBlend(material.HasProperty(id.srcBlend) ? material.GetFloat(id.srcBlend) : 1.0f);
    // Without either property the factors are One and Zero, which simply overwrites what is
    // behind.
    s.dstBlend = ToBlend(material.HasProperty(id.dstBlend) ? material.GetFloat(id.dstBlend) : 0.0f);
    // Depth is written unless the material turns it off.
    s.zWrite = !material.HasProperty(id.zWrite) || material.GetFloat(id.zWrite) >= 0.5f;
    // Back faces are culled by default, and stored values are held to 0 to 2.
    s.cull = material.HasProperty(id.cull) ? std::clamp(material.GetInt(id.cull), 0, 2) : 2;
    s.premultiplyAlpha = material.IsKeywordEnabled(Shader::AlphaPremultiplyKeyword);
    s.castsShadow = material.GetShaderPassEnabled(Shader::ShadowCasterPass);
    s.renderQueue = material.renderQueue();
    return s;
}

}  // namespace Skyvane::Engine
