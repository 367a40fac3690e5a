#include "engine/render/gl/GlShaderSources.hpp"

namespace Skyvane::Engine::Gl {
namespace {

// Fragment shaders ask for highp: this light shading gains nothing from mediump on phones, and software
// rasterisers run mediump through half-float conversions that double the cost of a pixel.

// Per-vertex and per-instance inputs of every mesh draw. The skinned variant takes the model matrix from
// the bone array; the plain one never pays for that lookup.
std::string MeshInputs(bool skinned) {
    std::string inputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBone;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iBaseColor;
layout(location = 9) in vec4 iEmission;
)";
    if (skinned) {
        inputs += R"(uniform mat4 uBones[16];
mat4 ModelMatrix() { return uBones[int(aBone + 0.5)]; }
)";
    } else {
        inputs += "mat4 ModelMatrix() { return mat4(iModel0, iModel1, iModel2, iModel3); }\n";
    }
    return inputs;
}

}  // namespace

ShaderSource GlShaderSources::Lit(bool skinned, bool receivesShadows) {
    // Faces are flat (one normal and one colour a triangle), so sun and sky light are the same all over a
    // triangle: they are worked out at its last corner and passed on flat, unblended. Only what changes
    // across a face is blended: the highlight, where it falls in the sun's depth map, and the fog. A pixel
    // then does a shadow lookup and one mix, which keeps software rasterisers fast.
    std::string vertex = std::string("#version 300 es\n") + MeshInputs(skinned) + R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;    // world to shadow-map texture coordinates and depth, each 0..1
uniform float uShadowNormalOffset;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogRange;        // start, 1 / (end - start), on
uniform int uLit;
flat out vec4 vLight;          // light that shadows do not touch (ambient and emission), alpha
flat out vec3 vSun;            // diffuse sunlight, scaled by the shadow
out float vHighlight;          // the sun's highlight (times the sun's colour), scaled by the shadow
out vec4 vShadowFog;           // shadow-map position, fog amount
void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(aPosition, 1.0);
    // Scenery is scaled uniformly, so the model matrix itself carries normals.
    vec3 n = normalize(mat3(model) * aNormal);
    vec4 base = aColor * iBaseColor;
    if (uLit == 1) {
        vec3 toSun = -uSunDirection;
        float ndl = max(dot(n, toSun), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        vLight = vec4(base.rgb * ambient + iEmission.rgb, base.a);
        vSun = base.rgb * uSunColor * ndl;
        float smoothness = iEmission.a;
        vHighlight = 0.0;
        if (smoothness > 0.0 && ndl > 0.0) {
            vec3 h = normalize(toSun + normalize(uCameraPosition - world.xyz));
            vHighlight = pow(max(dot(n, h), 0.0), exp2(1.0 + smoothness * 9.0)) * smoothness * 0.6;
        }
    } else {
        vLight = vec4(base.rgb + iEmission.rgb, base.a);
        vSun = vec3(0.0);
        vHighlight = 0.0;
    }
    float f = uFogRange.z > 0.5 ? clamp((distance(world.xyz, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0) : 0.0;
    vShadowFog = vec4((uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz, f * (2.0 - f));
    gl_Position = uViewProj * world;
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
flat in vec4 vLight;
flat in vec3 vSun;
in float vHighlight;
in vec4 vShadowFog;
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uPremultiply;    // 1: colour times alpha
uniform float uShadowStrength;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

void main() {
    vec3 sun = vSun + uSunColor * vHighlight;
#ifdef SHADOWS
    // One filtered comparison (four texels): an edge a texel wide, softened. Lookups past the map land on its
    // border, which is kept clear: lit. (No branches: software rasterisers run both sides.)
    vec3 p = vShadowFog.xyz;
    float s = texture(uShadowMap, p);
    sun *= 1.0 - uShadowStrength * (1.0 - s);
#endif
    vec3 color = mix(vLight.rgb + sun, uFogColor, vShadowFog.w) * mix(1.0, vLight.a, uPremultiply);
    fragColor = vec4(color, vLight.a);
}
)";
    if (receivesShadows) fragment.insert(fragment.find('\n') + 1, "#define SHADOWS\n");
    std::string name = skinned ? (receivesShadows ? "Lit (skinned)" : "Lit (skinned, no shadows)") : (receivesShadows ? "Lit" : "Lit (no shadows)");
    return {name, vertex, fragment};
}

ShaderSource GlShaderSources::ShadowDepth(bool skinned) {
    std::string vertex = std::string("#version 300 es\n") + MeshInputs(skinned) + R"(
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (ModelMatrix() * vec4(aPosition, 1.0));
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
void main() {}
)";
    return {skinned ? "ShadowCaster (skinned)" : "ShadowCaster", vertex, fragment};
}

ShaderSource GlShaderSources::Sky() {
    // A dome of unit directions around the camera, drawn after the opaque scene on the far plane, in place
    // of a colour clear. Its rings sit where the gradient is linear between them, so the colour is worked
    // out at the vertices (gradient and the sun's wide glow) and a pixel only passes it on.
    std::string vertex = R"(#version 300 es
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform float uRadius;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec3 vColor;
void main() {
    vec3 dir = aDirection;
    float up = dir.y;
    vec3 color = up >= 0.0 ? mix(uSkyHorizon, uSkyTop, sqrt(up)) : mix(uSkyHorizon, uSkyGround, min(-up * 4.0, 1.0));
    float c = max(dot(dir, -uSunDirection), 0.0);
    float glow = c * c;
    glow *= glow;
    glow *= glow;
    vColor = color + uSunColor * (glow * glow * 0.25);
    // On the far plane (depth 1), so it fills exactly what the scene left uncovered.
    gl_Position = (uViewProj * vec4(uCameraPosition + dir * uRadius, 1.0)).xyww;
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
in vec3 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";
    return {"Sky", vertex, fragment};
}

ShaderSource GlShaderSources::Particles() {
    std::string vertex = R"(#version 300 es
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec3 aCornerSize;   // corner x, corner y (each -1 or 1), size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vec3 world = aCentre + (uCameraRight * aCornerSize.x + uCameraUp * aCornerSize.y) * (aCornerSize.z * 0.5);
    vColor = aColor;
    vCorner = aCornerSize.xy;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vCorner;
uniform int uAdditive;
out vec4 fragColor;
void main() {
    // A soft round dot.
    float d = dot(vCorner, vCorner);
    float a = vColor.a * clamp(1.0 - d, 0.0, 1.0);
    if (a <= 0.003) discard;
    fragColor = uAdditive == 1 ? vec4(vColor.rgb * a, 0.0) : vec4(vColor.rgb, a);
}
)";
    return {"Particles", vertex, fragment};
}

ShaderSource GlShaderSources::Ui() {
    std::string vertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";
    return {"Ui", vertex, fragment};
}

ShaderSource GlShaderSources::Upscale() {
    // A plain filtered copy as a draw of its own: software rasterisers run this simple a shader much faster
    // than their general framebuffer blit.
    std::string vertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 2.0 : 0.0, gl_VertexID == 2 ? 2.0 : 0.0);
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
    std::string fragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() {
    fragColor = texture(uScene, vUv);
}
)";
    return {"Upscale", vertex, fragment};
}

std::vector<ShaderSource> GlShaderSources::All() {
    return {Lit(), Lit(true), Lit(false, false), Lit(true, false), ShadowDepth(), ShadowDepth(true), Sky(), Particles(), Ui(), Upscale()};
}

}  // namespace Skyvane::Engine::Gl
