// GlMeshLayout: how one mesh is laid out for drawing: shared corners, triangles grouped into clusters, closed or not.
// GlMeshLayout layout(mesh); upload copies of vertexSources() and indices(); draw only the clusters() in view.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.hpp"

namespace Skyvane::Engine::Gl {

// A run of triangles close together: indices [firstIndex, firstIndex + indexCount) of the layout.
struct GlMeshCluster {
    Bounds bounds;   // mesh space
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class GlMeshLayout {
public:
    // Meshes with fewer triangles stay one piece; bigger ones get clusters of about ClusterTriangles.
    // A mesh that lists its parts gets those as its clusters instead, its triangles in their order.
    static constexpr size_t MinClusteredTriangles = 2048;
    static constexpr size_t ClusterTriangles = 256;

    explicit GlMeshLayout(const Mesh& mesh);

    // True when every edge is shared by two triangles that run it in opposite directions (with the same bone):
    // the surface encloses a solid, so whatever a light ray meets first from a lit point is a back face.
    bool closed() const { return _closed; }
    // True for a big open sheet whose faces all look up (a terrain): it is the ground, nothing lies under it,
    // so with the sun above, what a ray from a lit point towards the sun meets first is again a face turned
    // from the sun. (A big sheet floating over other things would lose the shadow it casts on them.)
    bool ground() const { return _ground; }
    // The vertices to upload, as indices of the mesh's vertices. Faces are drawn flat, their normal and
    // colour taken from their last corner, so a triangle needs only that corner of its own: the other two
    // share a vertex at the same place (and bone) with a similar normal, which spares most of the vertex work.
    const std::vector<uint32_t>& vertexSources() const { return _vertexSources; }
    // The triangles over those vertices, cluster after cluster (the mesh's own order when it has no clusters).
    const std::vector<uint32_t>& indices() const { return _indices; }
    // Empty for a mesh kept in one piece.
    const std::vector<GlMeshCluster>& clusters() const { return _clusters; }

private:
    void BuildClusters(const Mesh& mesh);
    bool UseParts(const Mesh& mesh);
    void ShareCorners(const Mesh& mesh);
    bool IsClosed() const;

    std::vector<uint32_t> _cornerOf;   // mesh vertex -> its place (position and bone)
    size_t _placeCount = 0;
    bool _closed = false;
    bool _ground = false;
    std::vector<uint32_t> _vertexSources;
    std::vector<uint32_t> _indices;
    std::vector<GlMeshCluster> _clusters;
};

}  // namespace Skyvane::Engine::Gl
