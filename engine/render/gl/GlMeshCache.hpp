// GlMeshCache: GPU copies of CPU meshes (vertex array, vertex and index buffers), made on first draw.
// Get(mesh) uploads when the mesh is new or its version changed (big meshes in clusters, see GlMeshLayout);
// Collect() frees buffers unused for a while.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.hpp"
#include "engine/render/gl/Gl.hpp"
#include "engine/render/gl/GlMeshLayout.hpp"

namespace Skyvane::Engine::Gl {

struct GlMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
    bool closed = false;                  // see GlMeshLayout::closed
    bool ground = false;                  // see GlMeshLayout::ground
    std::vector<GlMeshCluster> clusters;  // empty: drawn in one piece
    uint64_t version = 0;
    int64_t lastUsedFrame = 0;
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // The GPU mesh; its vertex array has the mesh attributes bound (instance attributes are set per draw).
    const GlMesh& Get(const Mesh& mesh, int64_t frame);
    // Frees meshes not drawn in the last `unusedFrames` frames.
    void Collect(int64_t frame, int64_t unusedFrames = 300);
    size_t size() const { return _meshes.size(); }

private:
    static void Free(GlMesh& m);
    std::unordered_map<const Mesh*, GlMesh> _meshes;
};

}  // namespace Skyvane::Engine::Gl
