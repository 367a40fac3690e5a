// RenderFrame: everything one frame draws, collected from the scene by RenderFrameBuilder and read by a Renderer.
// Opaque items come sorted by queue then batch key; transparent items by queue then back to front.
#pragma once
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SurfaceState.hpp"

namespace Skyvane::Engine {

struct UiDrawList;

struct CameraState {
    bool valid = false;             // false: no camera in the scene, only the sky and the UI are drawn
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    float fieldOfView = 60.0f, nearClip = 0.3f, farClip = 1000.0f, aspect = 1.0f;
    bool clearToSky = true;
    glm::vec4 background{0.0f};
};

struct SunState {
    glm::vec3 direction{0.4f, -0.8f, 0.45f};   // the way the light travels (unit)
    glm::vec3 color{1.0f, 0.95f, 0.85f};       // colour x intensity
    bool shadows = true;
    float shadowStrength = 0.55f;
    float shadowDistance = 90.0f;
};

// One mesh to draw.
struct DrawItem {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};          // for skinned items: identity (the skin matrices are in world space)
    SurfaceState surface;
    int skinOffset = -1;            // first of mesh->bones.size() matrices in RenderFrame::skinMatrices; -1 unskinned
    bool inView = true;             // false: outside the view, kept only to cast its shadow
    bool castShadows = true;        // the renderer's switch and the material's ShadowCaster pass
    bool receiveShadows = true;
    Bounds bounds;                  // world space
    float viewDepth = 0.0f;         // distance of the bounds' centre along the view direction
    // Merged scenery: the half diagonal of the largest piece it was merged from, so that the parts of the
    // mesh lying past the fog can be left out; 0 for a mesh that is one thing.
    float pieceSize = 0.0f;
    int64_t objectId = 0;
};

struct ParticleQuad {
    glm::vec3 position{0.0f};
    float size = 0.1f;
    glm::vec4 color{1.0f};
};

struct ParticleBatch {
    bool additive = true;
    std::vector<ParticleQuad> quads;
};

// A HeadText projected to the screen: pixels, origin bottom-left.
struct WorldLabel {
    std::string text;
    glm::vec2 screenPosition{0.0f};
    float depth = 0.0f;
    float fontSize = 48.0f;         // pixels at this frame's size
    glm::vec4 color{1.0f};
    glm::vec4 outlineColor{0.0f};
};

struct RenderFrame {
    int width = 0, height = 0;
    CameraState camera;
    SunState sun;
    Environment environment;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<glm::mat4> skinMatrices;
    std::vector<ParticleBatch> particles;
    std::vector<WorldLabel> labels;
    const UiDrawList* ui = nullptr;   // drawn last, over everything

    void Clear();
    size_t visibleCount() const;
};

}  // namespace Skyvane::Engine
