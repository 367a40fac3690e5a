// GlShaderSources: GLSL ES 3.00 source of every program the renderer uses (valid for WebGL 2 too).
// Each Program() gives {name, vertex, fragment}; GlRenderer compiles them all at start-up (All()).
#pragma once
#include <string>
#include <vector>

namespace Skyvane::Engine::Gl {

struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// Vertex attribute locations shared by the mesh and instance buffers.
struct AttributeLocation {
    static constexpr unsigned Position = 0, Normal = 1, Color = 2, Bone = 3;
    static constexpr unsigned Model0 = 4;   // four columns: 4..7
    static constexpr unsigned BaseColor = 8, Emission = 9;
};

class GlShaderSources {
public:
    // Mesh programs come plain and skinned (model matrices from a bone array); the lit one also without the
    // shadow lookups, for what lies outside the sun's depth map.
    static ShaderSource Lit(bool skinned = false, bool receivesShadows = true);
    static ShaderSource ShadowDepth(bool skinned = false);
    static ShaderSource Sky();
    static ShaderSource Particles();
    static ShaderSource Ui();
    // Spreads the scene, drawn at a lower render scale, over the whole target (one triangle, no inputs).
    static ShaderSource Upscale();
    static std::vector<ShaderSource> All();
};

}  // namespace Skyvane::Engine::Gl
