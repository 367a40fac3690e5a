/*
 * Holds one set of GL buffers per mesh, keyed by the mesh's address, and refills them when the
 * mesh's version changes. Get stamps the entry with the current frame, and Collect compares that
 * stamp to decide which buffers to free. The GL context has to be current for all of it, the
 * destructor included.
 */
#include "engine/render/gl/GlMeshCache.hpp"

#include <vector>

#include "engine/render/gl/GlShaderSources.hpp"

namespace Skyvane::Engine::Gl {
namespace {

// 32 bytes a vertex: position, normal, RGBA8 colour, bone index.
struct PackedVertex {
    float position[3];
    float normal[3];
    uint8_t color[4];
    uint8_t bone[4];
};
// Stride and attribute offsets come from this struct: 12 + 12 + 4 + 4 bytes, with no padding.
static_assert(sizeof(PackedVertex) == 32);

// Clamps first, because converting an out-of-range float to a byte is undefined, then adds a half
// to round to nearest: 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::min(std::max(v, 0.0f), 1.0f) * 255.0f + 0.5f); }

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, m] : _meshes) Free(m);
}

void GlMeshCache::Free(GlMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vertexBuffer) glDeleteBuffers(1, &m.vertexBuffer);
    if (m.indexBuffer) glDeleteBuffers(1, &m.indexBuffer);
    m = GlMesh{};
}

const GlMesh& GlMeshCache::Get(const Mesh& mesh, int64_t frame) {
    // A new mesh gets an empty entry here. References into an unordered_map survive rehashing, so
    // the returned one holds until Collect erases the entry.
    GlMesh& m = _meshes[&mesh];
    m.lastUsedFrame = frame;
    // The version alone can't tell: a fresh entry has version 0, which a mesh may have too, so a
    // missing vertex array also forces the upload.
    if (m.vao && m.version == mesh.version()) return m;
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vertexBuffer);
        glGenBuffers(1, &m.indexBuffer);
    }
    const GlMeshLayout layout(mesh);
    std::vector<PackedVertex> packed(layout.vertexSources().size());
    for (size_t i = 0; i < packed.size(); ++i) {
        // The layout's indices count packed vertices, not mesh vertices, so both must come from
        // the same layout object.
        const Vertex& v = mesh.vertices[layout.vertexSources()[i]];
        PackedVertex& p = packed[i];
        for (int k = 0; k < 3; ++k) {
            p.position[k] = v.position[k];
            p.normal[k] = v.normal[k];
        }
        for (int k = 0; k < 4; ++k) p.color[k] = ToByte(v.color[k]);
        p.bone[0] = v.bone;
        p.bone[1] = p.bone[2] = p.bone[3] = 0;
    }
    // The vertex array has to be bound first: it records the index buffer binding, and each
    // attribute pointer captures the array buffer bound at that moment.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(layout.indices().size() * sizeof(uint32_t)), layout.indices().data(),
                 GL_STATIC_DRAW);
    using A = AttributeLocation;
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(A::Position);
    glVertexAttribPointer(A::Position, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(A::Normal);
    glVertexAttribPointer(A::Normal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(A::Color);
    // Normalised, so byte 255 reaches the shader as 1.0; the bone below isn't, so byte 3 arrives
    // as 3.0.
    glVertexAttribPointer(A::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, color)));
    glEnableVertexAttribArray(A::Bone);
    glVertexAttribPointer(A::Bone, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, bone)));
    // Instance attributes: enabled here, pointed at the frame's instance buffer before each draw.
    for (unsigned a = A::Model0; a <= A::Emission; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // Unbinding keeps later index buffer bindings from changing this mesh's vertex array.
    glBindVertexArray(0);
    m.indexCount = static_cast<GLsizei>(layout.indices().size());
    m.closed = layout.closed();
    m.ground = layout.ground();
    m.clusters = layout.clusters();
    m.version = mesh.version();
    return m;
}

void GlMeshCache::Collect(int64_t frame, int64_t unusedFrames) {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // With the default of 300, a mesh last used in frame 100 is kept in frame 400 and freed in
        // frame 401.
        if (frame - it->second.lastUsedFrame > unusedFrames) {
            Free(it->second);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Skyvane::Engine::Gl
