#include "engine/render/gl/GlRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/HashMix.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlLabelPainter.hpp"
#include "engine/render/gl/GlMeshCache.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlShaderSources.hpp"
#include "engine/render/gl/GlParticles.hpp"
#include "engine/render/gl/GlShadowMap.hpp"
#include "engine/render/gl/GlSky.hpp"
#include "engine/render/gl/GlUiBatch.hpp"
#include "engine/ui/UiDrawList.hpp"

namespace Skyvane::Engine::Gl {

// Per-instance data of a mesh draw: model matrix, base colour, emission with smoothness in w.
struct GlRenderer::Instance {
    glm::mat4 model;
    glm::vec4 baseColor;
    glm::vec4 emission;
};

// Consecutive items drawn with one call: same mesh and render state, instances [first, first + count).
struct GlRenderer::Batch {
    const DrawItem* item = nullptr;   // the first item: mesh, state, skin
    size_t firstInstance = 0;
    size_t count = 0;
    bool shadowed = false;            // some copy may lie in the sun's depth map: drawn with the shadow lookups
};

namespace {

GLenum ToGl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Zero: return GL_ZERO;
        case BlendMode::One: return GL_ONE;
        case BlendMode::DstColor: return GL_DST_COLOR;
        case BlendMode::SrcColor: return GL_SRC_COLOR;
        case BlendMode::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
        case BlendMode::SrcAlpha: return GL_SRC_ALPHA;
        case BlendMode::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
        case BlendMode::DstAlpha: return GL_DST_ALPHA;
        case BlendMode::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
        case BlendMode::SrcAlphaSaturate: return GL_SRC_ALPHA_SATURATE;
        case BlendMode::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// Unseen triangles drawn along rather than splitting a draw in two (each still costs its vertices).
constexpr size_t BridgedIndices = 3 * 192;

bool SameState(const SurfaceState& a, const SurfaceState& b) {
    return a.lit == b.lit && a.srcBlend == b.srcBlend && a.dstBlend == b.dstBlend && a.zWrite == b.zWrite && a.cull == b.cull &&
           a.premultiplyAlpha == b.premultiplyAlpha;
}

bool CanShareDraw(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.skinOffset < 0 && b.skinOffset < 0 && a.receiveShadows == b.receiveShadows &&
           SameState(a.surface, b.surface);
}

}  // namespace

GlRenderer::GlRenderer() : GlRenderer(Options{}) {}

GlRenderer::GlRenderer(Options options) : _options(options) {
    // Every program is handed to the driver before any is checked, so it can compile them side by side.
    auto compile = [](const ShaderSource& s) {
        return std::make_unique<GlProgram>(s.name, s.vertex, s.fragment, GlProgram::Check::Later);
    };
    for (int skinned = 0; skinned < 2; ++skinned) {
        for (int shadowed = 0; shadowed < 2; ++shadowed) _lit[skinned][shadowed] = compile(GlShaderSources::Lit(skinned, shadowed));
        _shadow[skinned] = compile(GlShaderSources::ShadowDepth(skinned));
    }
    _skyProgram = compile(GlShaderSources::Sky());
    _particleProgram = compile(GlShaderSources::Particles());
    _ui = compile(GlShaderSources::Ui());
    _upscale = compile(GlShaderSources::Upscale());
    for (auto& variants : _lit)
        for (auto& program : variants) program->Finish();
    for (auto& program : _shadow) program->Finish();
    for (GlProgram* program : {_skyProgram.get(), _particleProgram.get(), _ui.get(), _upscale.get()}) program->Finish();
    glGenVertexArrays(1, &_emptyVertexArray);
    _meshes = std::make_unique<GlMeshCache>();
    // Without shadows a tiny map still exists: WebGL refuses draws whose shadow sampler has no depth texture.
    _shadowMap = std::make_unique<GlShadowMap>(_options.shadows ? std::max(_options.shadowMapSize, 64) : 1);
    _uiBatch = std::make_unique<GlUiBatch>(*_ui);
    glGenBuffers(1, &_instanceBuffer);
    _sky = std::make_unique<GlSky>();
    _particles = std::make_unique<GlParticles>();
    const bool dynamic = _options.dynamicResolution;
    SetRenderScale(_options.renderScale);
    SetDynamicResolution(dynamic);
    _flushTriangles = _options.flushTriangles;
    if (_flushTriangles < 0) {
        // A software rasteriser bins a frame's triangles on this thread and rasterises only once they are
        // handed over: handing them over in parts lets its workers rasterise while this thread goes on.
        // A phone GPU would pay for each part with a reload of its tiles, so it gets the frame whole.
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const std::string name = renderer ? renderer : "";
        const bool software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos ||
                              name.find("SwiftShader") != std::string::npos;
        _flushTriangles = software ? 3000 : 0;
    }
    if (std::string errors = TakeErrors(); !errors.empty()) throw GlError("setting up the renderer failed: GL errors " + errors);
}

GlRenderer::~GlRenderer() {
    if (_sceneFramebuffer) glDeleteFramebuffers(1, &_sceneFramebuffer);
    if (_sceneColor) glDeleteTextures(1, &_sceneColor);
    glDeleteVertexArrays(1, &_emptyVertexArray);
    if (_sceneDepth) glDeleteRenderbuffers(1, &_sceneDepth);
    glDeleteBuffers(1, &_instanceBuffer);
}

void GlRenderer::SetRenderScale(float scale) {
    _renderScale = std::clamp(std::isfinite(scale) ? scale : 1.0f, 0.25f, 1.0f);
    _options.dynamicResolution = false;
}

void GlRenderer::SetDynamicResolution(bool on) {
    _options.dynamicResolution = on;
    if (!on) return;
    DynamicResolution::Settings settings;
    settings.targetSeconds = 1.0f / std::max(_options.targetFrameRate, 1.0f);
    settings.minScale = std::clamp(_options.minRenderScale, 0.25f, 1.0f);
    _resolution = DynamicResolution(settings, _renderScale);
    _renderScale = _resolution.scale();
    _lastFrameStart = {};
}

void GlRenderer::FollowFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    const bool first = _lastFrameStart == std::chrono::steady_clock::time_point{};
    const float seconds = std::chrono::duration<float>(now - _lastFrameStart).count();
    _lastFrameStart = now;
    if (!_options.dynamicResolution || first) return;
    const float before = _renderScale;
    _renderScale = _resolution.Update(seconds);
    if (_renderScale != before)
        Log::Trace("render_scale", {{"scale", _renderScale}, {"frame_ms", _resolution.measuredSeconds() * 1000.0f},
                                    {"target_ms", _resolution.settings().targetSeconds * 1000.0f}});
}

std::string GlRenderer::name() const {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string("gles3 (") + (renderer ? renderer : "?") + ", " + (version ? version : "?") + ")";
}

std::vector<std::string> GlRenderer::programNames() const {
    return {_lit[0][1]->name(), _shadow[0]->name(), _skyProgram->name(), _particleProgram->name(), _ui->name(), _upscale->name()};
}

bool GlRenderer::ClusterSeen(const RenderFrame& frame, const DrawItem& item, const Bounds& world, View view) const {
    if (view != View::Camera) return _shadowMap->Touches(world);
    if (!RenderFrameBuilder::BoxInFrustum(_viewPlanes, world)) return false;
    // A merged mesh's parts are culled by the fog like the pieces they hold.
    return !(item.pieceSize > 0.0f && RenderFrameBuilder::HiddenByFog(frame.environment, frame.camera.position, world, item.pieceSize));
}

bool GlRenderer::Moved(const DrawItem& item) {
    if (item.skinOffset >= 0) return true;
    const uint64_t key = HashMix(static_cast<uint64_t>(item.objectId), reinterpret_cast<uintptr_t>(item.mesh));
    _models[key] = item.model;
    auto last = _lastModels.find(key);
    return last != _lastModels.end() && last->second != item.model;
}

void GlRenderer::BuildShadowBatches(const RenderFrame& frame) {
    // Shadows fall no higher than the highest caster and are seen no lower than the lowest receiver in view.
    float low = INFINITY, high = -INFINITY;
    auto heights = [&](const DrawItem& item) {
        if (item.castShadows) high = std::max(high, item.bounds.max.y);
        if (item.inView && item.receiveShadows && item.surface.lit) low = std::min(low, item.bounds.min.y);
    };
    for (const DrawItem* item : _opaqueItems) heights(*item);
    for (const DrawItem& item : frame.transparent) heights(item);
    if (low > high) return;
    const bool boxMoved = _shadowMap->Fit(frame.camera, frame.sun, low, high);

    // What stayed where it was since the last frame goes into the static layer; what moves is drawn each frame.
    std::swap(_models, _lastModels);
    _models.clear();
    _staticCasters.clear();
    _movingCasters.clear();
    uint64_t signature = static_cast<uint64_t>(_shadowMap->fits());
    auto sort = [&](const DrawItem& item) {
        if (!item.castShadows) return;
        const bool moved = Moved(item);
        if (!_shadowMap->Touches(item.bounds)) return;
        if (moved) {
            _movingCasters.push_back(&item);
            return;
        }
        _staticCasters.push_back(&item);
        uint64_t h = HashMix(static_cast<uint64_t>(item.objectId), reinterpret_cast<uintptr_t>(item.mesh));
        h = HashMixFloats(HashMix(h, item.mesh->version()), &item.model[0][0], 16);
        signature += h;   // the order of the items does not matter
    };
    for (const DrawItem* item : _opaqueItems) sort(*item);
    for (const DrawItem& item : frame.transparent) sort(item);
    _staticShadowDirty = boxMoved || signature != _staticSignature;
    _staticSignature = signature;

    // Only geometry matters for depth: every caster of one mesh in one draw.
    auto batch = [&](std::vector<const DrawItem*>& casters, std::vector<Batch>& batches) {
        std::stable_sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
            if (a->mesh != b->mesh) return a->mesh < b->mesh;
            return a->skinOffset < b->skinOffset;
        });
        for (const DrawItem* item : casters) {
            _instances.push_back(Instance{item->model, glm::vec4(1.0f), glm::vec4(0.0f)});
            if (!batches.empty()) {
                Batch& last = batches.back();
                if (last.item->mesh == item->mesh && last.item->skinOffset < 0 && item->skinOffset < 0) {
                    ++last.count;
                    continue;
                }
            }
            batches.push_back(Batch{item, _instances.size() - 1, 1});
        }
    };
    if (_staticShadowDirty) batch(_staticCasters, _staticShadowBatches);
    batch(_movingCasters, _movingShadowBatches);
    _shadowsDrawn = !_staticCasters.empty() || !_movingCasters.empty();
}

bool GlRenderer::InShadowReach(const RenderFrame& frame, const Bounds& bounds) const {
    // The map reaches further than shadows are drawn (room to fly on): past the shadow distance, skip the lookups.
    const glm::vec3 eye = frame.camera.position;
    const float reach = std::min(frame.sun.shadowDistance, frame.camera.farClip);
    return glm::distance(glm::clamp(eye, bounds.min, bounds.max), eye) <= reach && _shadowMap->Touches(bounds);
}

void GlRenderer::BuildBatches(const RenderFrame& frame) {
    _instances.clear();
    _opaqueBatches.clear();
    _transparentBatches.clear();
    _staticShadowBatches.clear();
    _movingShadowBatches.clear();

    _opaqueItems.clear();
    if (_options.mergeStillScenery) {
        _stillScenery.Update(frame);
        _opaqueItems = _stillScenery.loose();
        _opaqueItems.insert(_opaqueItems.end(), _stillScenery.chunks().begin(), _stillScenery.chunks().end());
        _stats.mergedItems = static_cast<int>(_stillScenery.mergedItems());
        _stats.stillSceneryBaked = _stillScenery.chunksBaked();
    } else {
        for (const DrawItem& item : frame.opaque) _opaqueItems.push_back(&item);
    }

    _shadowsDrawn = false;
    _staticShadowDirty = false;
    if (_options.shadows && frame.camera.valid && frame.sun.shadows) BuildShadowBatches(frame);

    auto add = [&](std::vector<Batch>& batches, const DrawItem& item) {
        const SurfaceState& s = item.surface;
        // What lies beyond the sun's depth map skips the lookups (most of the distance).
        const bool shadowed = _shadowsDrawn && item.receiveShadows && s.lit && InShadowReach(frame, item.bounds);
        _instances.push_back(Instance{item.model, s.baseColor, glm::vec4(glm::vec3(s.emission), s.lit ? s.smoothness : 0.0f)});
        if (!batches.empty()) {
            Batch& last = batches.back();
            if (CanShareDraw(*last.item, item) && last.shadowed == shadowed && last.firstInstance + last.count == _instances.size() - 1) {
                ++last.count;
                return;
            }
        }
        batches.push_back(Batch{&item, _instances.size() - 1, 1, shadowed});
    };
    for (const DrawItem* item : _opaqueItems)
        if (item->inView) add(_opaqueBatches, *item);
    // Near batches first, so the depth test rejects hidden pixels before they are shaded (a big ground
    // mesh, whose centre lies far ahead, goes last). Queues keep their order.
    std::stable_sort(_opaqueBatches.begin(), _opaqueBatches.end(), [](const Batch& a, const Batch& b) {
        if (a.item->surface.renderQueue != b.item->surface.renderQueue) return a.item->surface.renderQueue < b.item->surface.renderQueue;
        return a.item->viewDepth < b.item->viewDepth;
    });
    for (const DrawItem& item : frame.transparent) add(_transparentBatches, item);
}

void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(_instances.size(), 1) * sizeof(Instance)),
                 _instances.empty() ? nullptr : _instances.data(), GL_STREAM_DRAW);
}

GlProgram& GlRenderer::MeshProgram(View view, bool skinned, bool shadowed) const {
    if (view == View::Sun) return *_shadow[skinned ? 1 : 0];
    return *_lit[skinned ? 1 : 0][shadowed ? 1 : 0];
}

GlProgram& GlRenderer::UseMeshProgram(const RenderFrame& frame, const Batch& batch, View view, bool shadowed) {
    const DrawItem& item = *batch.item;
    GlProgram& program = MeshProgram(view, item.skinOffset >= 0, shadowed);
    program.Use();
    if (view == View::Camera) {
        program.Set("uLit", item.surface.lit ? 1 : 0);
        program.Set("uPremultiply", item.surface.premultiplyAlpha ? 1.0f : 0.0f);
    }
    if (item.skinOffset >= 0) {
        int count = std::min<int>(static_cast<int>(item.mesh->bones.size()), Mesh::MaxBones);
        program.SetArray("uBones", &frame.skinMatrices[static_cast<size_t>(item.skinOffset)], std::max(count, 1));
    }
    return program;
}

void GlRenderer::DrawBatch(const RenderFrame& frame, const Batch& batch, const GlMesh& mesh, View view) {
    const DrawItem& item = *batch.item;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    using A = AttributeLocation;
    const GLsizei stride = sizeof(Instance);
    const size_t base = batch.firstInstance * sizeof(Instance);
    for (unsigned column = 0; column < 4; ++column)
        glVertexAttribPointer(A::Model0 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(A::BaseColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, baseColor)));
    glVertexAttribPointer(A::Emission, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, emission)));
    auto draw = [&](size_t firstIndex, size_t indexCount, bool shadowed) {
        UseMeshProgram(frame, batch, view, shadowed);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)), static_cast<GLsizei>(batch.count));
        ++_stats.drawCalls;
        _stats.triangles += static_cast<int>(indexCount / 3 * batch.count);
    };
    // Cluster bounds hold for one unskinned copy; anything else is drawn whole.
    if (mesh.clusters.empty() || batch.count != 1 || item.skinOffset >= 0) {
        draw(0, static_cast<size_t>(mesh.indexCount), batch.shadowed);
        return;
    }
    // A big mesh: only the clusters this view sees, neighbours in the index buffer (with the same need for
    // shadow lookups) in one draw.
    size_t runStart = 0, runEnd = 0;
    bool runShadowed = false;
    for (const GlMeshCluster& cluster : mesh.clusters) {
        const Bounds world = cluster.bounds.Transformed(item.model);
        if (!ClusterSeen(frame, item, world, view)) continue;
        const bool shadowed = view == View::Camera && batch.shadowed && InShadowReach(frame, world);
        // A short stretch of unseen triangles between two seen ones costs less drawn along than a draw of its own.
        if (runEnd != runStart && cluster.firstIndex >= runEnd && cluster.firstIndex - runEnd <= BridgedIndices && shadowed == runShadowed) {
            runEnd = cluster.firstIndex + cluster.indexCount;
            continue;
        }
        if (runEnd != runStart) draw(runStart, runEnd - runStart, runShadowed);
        runStart = cluster.firstIndex;
        runEnd = runStart + cluster.indexCount;
        runShadowed = shadowed;
    }
    if (runEnd != runStart) draw(runStart, runEnd - runStart, runShadowed);
}

void GlRenderer::DrawCasters(const RenderFrame& frame, const std::vector<Batch>& batches) {
    const bool sunFromAbove = frame.sun.direction.y < 0.0f;
    for (const Batch& batch : batches) {
        const GlMesh& mesh = _meshes->Get(*batch.item->mesh, _frame);
        if (mesh.closed || (mesh.ground && sunFromAbove)) {
            // A closed mesh (or the ground) needs only its faces turned away from the sun: whatever a ray from
            // a lit point towards the sun meets first is one of them. Half the triangles, far fewer pixels for
            // the ground, and its own lit side never shadows itself.
            // No depth bias either: it would push the faces that graze the light past what they shade.
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
            glDisable(GL_POLYGON_OFFSET_FILL);
        } else {
            // Thin parts (fins, leaves, sheets) must cast from both sides, biased so that a lit side does
            // not shadow itself.
            glDisable(GL_CULL_FACE);
            glEnable(GL_POLYGON_OFFSET_FILL);
        }
        DrawBatch(frame, batch, mesh, View::Sun);
    }
}

void GlRenderer::ShadowPass(const RenderFrame& frame) {
    if (!_shadowsDrawn) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glPolygonOffset(1.5f, 3.0f);
    // The light's view is mirrored against the camera's (right-handed look-at): with the camera's clockwise
    // front faces, GL's front faces here are the triangles turned away from the sun.
    glFrontFace(GL_CW);
    for (auto& program : _shadow) {
        program->Use();
        program->Set("uLightViewProj", _shadowMap->lightViewProj());
    }
    // The map's outermost texels stay clear, so lookups that fall past it read "lit".
    auto keepBorderClear = [&] {
        glEnable(GL_SCISSOR_TEST);
        glScissor(1, 1, _shadowMap->size() - 2, _shadowMap->size() - 2);
    };
    const int before = _stats.drawCalls;
    if (_staticShadowDirty) {
        _shadowMap->BeginStatic();
        keepBorderClear();
        DrawCasters(frame, _staticShadowBatches);
        _stats.staticShadowRedrawn = 1;
    }
    _shadowMap->BeginFrame(_staticShadowDirty);
    keepBorderClear();
    for (const DrawItem* item : _movingCasters) _shadowMap->MarkMoving(item->bounds);
    DrawCasters(frame, _movingShadowBatches);
    glDisable(GL_SCISSOR_TEST);
    _stats.shadowDrawCalls = _stats.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::OpaqueAndTransparentPass(const RenderFrame& frame, const std::vector<Batch>& batches) {
    for (const Batch& batch : batches) {
        const SurfaceState& s = batch.item->surface;
        if (s.blends()) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(ToGl(s.srcBlend), ToGl(s.dstBlend), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
        if (s.cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(s.cull == 1 ? GL_FRONT : GL_BACK);
        }
        DrawBatch(frame, batch, _meshes->Get(*batch.item->mesh, _frame), View::Camera);
        if (_flushTriangles > 0 && _stats.triangles - _trianglesAtFlush >= _flushTriangles) {
            glFlush();
            _trianglesAtFlush = _stats.triangles;
        }
    }
}

void GlRenderer::BindSceneTarget(int width, int height) {
    const float scale = _renderScale;
    if (scale >= 1.0f) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        return;
    }
    int w = std::max(1, static_cast<int>(static_cast<float>(width) * scale + 0.5f));
    int h = std::max(1, static_cast<int>(static_cast<float>(height) * scale + 0.5f));
    if (!_sceneFramebuffer) {
        glGenFramebuffers(1, &_sceneFramebuffer);
        glGenTextures(1, &_sceneColor);
        glGenRenderbuffers(1, &_sceneDepth);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _sceneFramebuffer);
    if (w != _sceneWidth || h != _sceneHeight) {
        // A new texture each time: storage of a changed size (the scale moves only every quarter second or so).
        glDeleteTextures(1, &_sceneColor);
        glGenTextures(1, &_sceneColor);
        glBindTexture(GL_TEXTURE_2D, _sceneColor);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, _sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _sceneDepth);
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE) throw GlError("scaled scene framebuffer incomplete (status " + std::to_string(status) + ")");
        _sceneWidth = w;
        _sceneHeight = h;
    }
    glViewport(0, 0, w, h);
}

void GlRenderer::ResolveSceneTarget(int width, int height) {
    if (_renderScale >= 1.0f) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    _upscale->Use();
    _upscale->Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _sceneColor);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++_stats.drawCalls;
}

void GlRenderer::Render(const RenderFrame& frame) {
    ++_frame;
    FollowFrameTime();
    _stats = RenderStats{};
    _trianglesAtFlush = 0;
    const int width = std::max(frame.width, 1), height = std::max(frame.height, 1);

    if (frame.camera.valid) {
        _viewPlanes = RenderFrameBuilder::FrustumPlanes(frame.camera.projection * frame.camera.view);
        BuildBatches(frame);
        UploadInstances();
        ShadowPass(frame);
    }

    _stats.particles = _particles->Upload(frame);
    BindSceneTarget(width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    const bool sky = frame.camera.valid && frame.camera.clearToSky;
    if (sky) {
        // The sky fills every pixel the scene leaves, so only depth needs clearing.
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glm::vec4 clear = frame.camera.valid ? frame.camera.background : frame.environment.skyHorizon;
        glClearColor(clear.r, clear.g, clear.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    if (frame.camera.valid) {
        // The world is left-handed, so triangles whose cross(b - a, c - a) faces the viewer appear clockwise.
        glFrontFace(GL_CW);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        const Environment& env = frame.environment;
        // Texture space of the shadow map: light clip space moved from -1..1 to 0..1.
        const glm::mat4 toTexture = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
        const float fogSpan = std::max(env.fogEnd - env.fogStart, 1e-3f);
        for (auto& variants : _lit)
            for (auto& program : variants) {
                program->Use();
                program->Set("uViewProj", frame.camera.projection * frame.camera.view);
                program->Set("uCameraPosition", frame.camera.position);
                program->Set("uSunDirection", glm::normalize(frame.sun.direction));
                program->Set("uSunColor", frame.sun.color);
                program->Set("uAmbientSky", glm::vec3(env.ambientSky));
                program->Set("uAmbientGround", glm::vec3(env.ambientGround));
                program->Set("uFogColor", glm::vec3(env.fogColor));
                program->Set("uFogRange", glm::vec3(env.fogStart, 1.0f / fogSpan, env.fog ? 1.0f : 0.0f));
                program->Set("uShadowStrength", frame.sun.shadowStrength);
                program->Set("uShadowMap", 0);
                program->Set("uShadowMatrix", toTexture * _shadowMap->lightViewProj());
                program->Set("uShadowNormalOffset", _shadowMap->texelWorldSize() * 1.5f);
            }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, _shadowMap->texture());
        OpaqueAndTransparentPass(frame, _opaqueBatches);
        if (sky) {
            _sky->Draw(*_skyProgram, frame);
            ++_stats.drawCalls;
            _stats.drawCalls += _particles->DrawSun(*_particleProgram, frame);
        }
        glEnable(GL_DEPTH_TEST);
        OpaqueAndTransparentPass(frame, _transparentBatches);
        _stats.drawCalls += _particles->Draw(*_particleProgram, frame);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        _stats.opaqueItems = 0;
        for (const DrawItem& item : frame.opaque) _stats.opaqueItems += item.inView ? 1 : 0;
        _stats.transparentItems = static_cast<int>(frame.transparent.size());
    }
    ResolveSceneTarget(width, height);
    if (!frame.labels.empty()) {
        GlLabelPainter::Build(frame.labels, _labels);
        _stats.drawCalls += _uiBatch->Draw(_labels, width, height);
    }
    if (frame.ui) {
        _stats.uiCommands = static_cast<int>(frame.ui->commands.size());
        _stats.drawCalls += _uiBatch->Draw(*frame.ui, width, height);
    }
    _stats.labels = static_cast<int>(frame.labels.size());
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (_frame % 120 == 0) _meshes->Collect(_frame);
}

void GlRenderer::Finish() const { glFinish(); }

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom-up; pictures are stored top-down.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> line(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + static_cast<size_t>(y) * row;
        uint8_t* b = pixels.data() + static_cast<size_t>(height - 1 - y) * row;
        std::memcpy(line.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, line.data(), row);
    }
    return pixels;
}

}  // namespace Skyvane::Engine::Gl
