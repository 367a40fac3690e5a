// GlRenderer: draws a RenderFrame with OpenGL ES 3.0 (WebGL 2 on the web): sun shadow map, lit opaque
// geometry instanced by mesh, the sky gradient, transparent objects back to front, particles, head texts, the UI.
#pragma once
#include <array>
#include <chrono>
#include <glm/vec4.hpp>
#include <memory>
#include <unordered_map>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/DynamicResolution.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/gl/GlStaticBatcher.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine::Gl {

class GlProgram;
class GlMeshCache;
struct GlMesh;
class GlShadowMap;
class GlUiBatch;
class GlSky;
class GlParticles;

class GlRenderer : public Renderer {
public:
    struct Options {
        int shadowMapSize = 2048;
        bool shadows = true;
        // The 3D scene is drawn at this fraction of the target's size and scaled up (the UI stays sharp):
        // below 1 trades sharpness for speed on slow GPUs.
        float renderScale = 1.0f;
        // The scale follows the measured frame time (from renderScale, within minRenderScale..1), so a GPU
        // that cannot keep up draws fewer pixels instead of running slow.
        bool dynamicResolution = false;
        float targetFrameRate = 60.0f;
        float minRenderScale = 0.5f;
        // Hands the opaque scene to the GPU in parts of about this many triangles (glFlush), so that a
        // software rasteriser works while the rest is still being sent. -1: only on software rasterisers; 0: never.
        int flushTriangles = -1;
        // Scenery that stands still is merged into few big meshes (see GlStaticBatcher).
        bool mergeStillScenery = true;
    };
    // Needs a current GLES 3.0 context. Compiles every shader now: GlError with the driver's log on failure.
    GlRenderer();
    explicit GlRenderer(Options options);
    ~GlRenderer() override;

    // Draws into the bound framebuffer (the window's back buffer), viewport frame.width x frame.height.
    void Render(const RenderFrame& frame) override;
    const RenderStats& stats() const override { return _stats; }
    std::string name() const override;
    float renderScale() const override { return _renderScale; }
    void SetRenderScale(float scale) override;
    bool dynamicResolution() const override { return _options.dynamicResolution; }
    void SetDynamicResolution(bool on) override;
    float targetFrameRate() const { return _options.targetFrameRate; }

    // The bound framebuffer's pixels, RGBA8, rows top-down (call after Render, before presenting).
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    // Waits until the GPU has finished every command (timing, benchmarks).
    void Finish() const;
    // The compiled programs' names ("Lit", "ShadowCaster", "Sky", "Particles", "Ui", "Upscale"); the first two are also
    // compiled in variants (skinned; without shadow lookups).
    std::vector<std::string> programNames() const;

private:
    struct Instance;
    struct Batch;
    void BuildBatches(const RenderFrame& frame);
    // The sun's box, and which casters stand still (drawn into the shadow map's static layer when it changes)
    // and which move (drawn each frame).
    void BuildShadowBatches(const RenderFrame& frame);
    // Whether an item moved since the last frame (skinned ones always do); remembers where it is now.
    bool Moved(const DrawItem& item);
    // Whether a receiver with these world bounds needs the shadow lookups: within the shadow distance and the map.
    bool InShadowReach(const RenderFrame& frame, const Bounds& bounds) const;
    void ShadowPass(const RenderFrame& frame);
    void DrawCasters(const RenderFrame& frame, const std::vector<Batch>& batches);
    void OpaqueAndTransparentPass(const RenderFrame& frame, const std::vector<Batch>& batches);
    // Which view a big mesh's clusters are culled against.
    enum class View { Camera, Sun };
    GlProgram& MeshProgram(View view, bool skinned, bool shadowed) const;
    // Puts the batch's program in use with its per-draw uniforms (surface switches, bones).
    GlProgram& UseMeshProgram(const RenderFrame& frame, const Batch& batch, View view, bool shadowed);
    void DrawBatch(const RenderFrame& frame, const Batch& batch, const GlMesh& mesh, View view);
    // Whether a cluster of a batch's mesh (its box in the world) is seen from that view.
    bool ClusterSeen(const RenderFrame& frame, const DrawItem& item, const Bounds& world, View view) const;
    void UploadInstances();
    // Binds the target the 3D scene is drawn into (the scaled offscreen buffer or the window) and its viewport.
    void BindSceneTarget(int width, int height);
    void ResolveSceneTarget(int width, int height);
    // Moves the render scale after the frame time measured since the last frame.
    void FollowFrameTime();

    Options _options;
    // Mesh programs by [skinned][receives shadows] and [skinned].
    std::unique_ptr<GlProgram> _lit[2][2], _shadow[2];
    std::unique_ptr<GlProgram> _skyProgram, _particleProgram, _ui, _upscale;
    unsigned _emptyVertexArray = 0;     // the upscale's triangle has no inputs
    std::unique_ptr<GlMeshCache> _meshes;
    std::unique_ptr<GlShadowMap> _shadowMap;
    std::unique_ptr<GlUiBatch> _uiBatch;
    std::unique_ptr<GlSky> _sky;
    std::unique_ptr<GlParticles> _particles;
    unsigned _instanceBuffer = 0;
    unsigned _sceneFramebuffer = 0, _sceneColor = 0, _sceneDepth = 0;
    int _sceneWidth = 0, _sceneHeight = 0;
    std::vector<Instance> _instances;
    std::vector<Batch> _opaqueBatches, _transparentBatches, _staticShadowBatches, _movingShadowBatches;
    std::vector<const DrawItem*> _staticCasters, _movingCasters;
    // This frame's opaque items as drawn: the loose ones and the still scenery's merged chunks.
    GlStaticBatcher _stillScenery;
    std::vector<const DrawItem*> _opaqueItems;
    // Model matrices of this and the last frame's unskinned casters, by object and mesh.
    std::unordered_map<uint64_t, glm::mat4> _models, _lastModels;
    // What the static layer of the shadow map holds (box and casters); it is redrawn when this changes.
    uint64_t _staticSignature = 0;
    bool _staticShadowDirty = false;
    std::array<glm::vec4, 6> _viewPlanes{};
    UiDrawList _labels;
    bool _shadowsDrawn = false;
    int64_t _frame = 0;
    int _flushTriangles = 0, _trianglesAtFlush = 0;
    RenderStats _stats;
    float _renderScale = 1.0f;
    DynamicResolution _resolution;
    std::chrono::steady_clock::time_point _lastFrameStart{};
};

}  // namespace Skyvane::Engine::Gl
