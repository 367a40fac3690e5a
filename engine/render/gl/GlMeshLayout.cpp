#include "engine/render/gl/GlMeshLayout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <unordered_map>

namespace Skyvane::Engine::Gl {
namespace {

// Corners that builders place at the same spot may differ in the last bits: compare them on a fine grid.
constexpr float WeldGrid = 1e4f;
// Faces meeting at a corner share its vertex when their normals are within about 18 degrees.
constexpr float SharedNormalCos = 0.95f;

struct CornerKey {
    int64_t x, y, z;
    int bone;
    bool operator==(const CornerKey&) const = default;
};

struct CornerHash {
    size_t operator()(const CornerKey& k) const {
        uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(k.bone) + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// Interleaves the bits of two cell coordinates, so clusters next to each other in space are mostly
// next to each other in the index buffer, and what one view sees comes in few runs.
uint32_t Morton(uint32_t a, uint32_t b) {
    uint32_t code = 0;
    for (uint32_t bit = 0; bit < 16; ++bit) code |= ((a >> bit) & 1u) << (2 * bit) | ((b >> bit) & 1u) << (2 * bit + 1);
    return code;
}

}  // namespace

GlMeshLayout::GlMeshLayout(const Mesh& mesh) {
    const bool whole = mesh.indices.size() % 3 == 0 &&
                       std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) { return i < mesh.vertices.size(); });
    if (!whole) {
        // A broken mesh is passed on as it is, in one piece.
        _vertexSources.resize(mesh.vertices.size());
        for (size_t i = 0; i < _vertexSources.size(); ++i) _vertexSources[i] = static_cast<uint32_t>(i);
        _indices = mesh.indices;
        return;
    }
    std::unordered_map<CornerKey, uint32_t, CornerHash> places;
    places.reserve(mesh.vertices.size());
    _cornerOf.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        CornerKey key{std::llround(v.position.x * WeldGrid), std::llround(v.position.y * WeldGrid), std::llround(v.position.z * WeldGrid),
                      v.bone};
        _cornerOf[i] = places.emplace(key, static_cast<uint32_t>(places.size())).first->second;
    }
    _placeCount = places.size();
    // A mesh that brings its own parts is drawn in them; a big one without is cut into clusters here.
    if (!UseParts(mesh) && mesh.triangleCount() >= MinClusteredTriangles) {
        BuildClusters(mesh);
    } else {
        _indices = mesh.indices;
    }
    _closed = IsClosed();
    _ground = !_closed && !_clusters.empty() && std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) {
        return mesh.vertices[i].normal.y > 0.0f;
    });
    ShareCorners(mesh);
}

bool GlMeshLayout::IsClosed() const {
    const size_t triangles = _indices.size() / 3;
    // Each undirected edge counts +1 one way and -1 the other: a closed surface leaves every count at zero.
    std::unordered_map<uint64_t, int> balance;
    balance.reserve(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
        const uint32_t c[3] = {_cornerOf[_indices[t * 3]], _cornerOf[_indices[t * 3 + 1]], _cornerOf[_indices[t * 3 + 2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[2] == c[0]) continue;
        for (size_t k = 0; k < 3; ++k) {
            uint32_t u = c[k], w = c[(k + 1) % 3];
            uint64_t key = static_cast<uint64_t>(std::min(u, w)) << 32 | std::max(u, w);
            balance[key] += u < w ? 1 : -1;
        }
    }
    if (balance.empty()) return false;
    return std::all_of(balance.begin(), balance.end(), [](const auto& edge) { return edge.second == 0; });
}

bool GlMeshLayout::UseParts(const Mesh& mesh) {
    // Parts that do not tile the triangles in order are ignored.
    uint32_t next = 0;
    for (const MeshPart& part : mesh.parts) {
        if (part.firstIndex != next || part.indexCount % 3 != 0) return false;
        next += part.indexCount;
    }
    if (mesh.parts.empty() || next != mesh.indices.size()) return false;
    for (const MeshPart& part : mesh.parts) _clusters.push_back(GlMeshCluster{part.bounds, part.firstIndex, part.indexCount});
    return true;
}

void GlMeshLayout::BuildClusters(const Mesh& mesh) {
    const size_t triangles = mesh.triangleCount();
    const Bounds& bounds = mesh.bounds();
    const glm::vec3 size = bounds.max - bounds.min;
    // A grid over the two widest axes, cells about square.
    std::array<int, 3> axes = {0, 1, 2};
    std::sort(axes.begin(), axes.end(), [&](int a, int b) { return size[a] > size[b]; });
    const int a = axes[0], b = axes[1];
    const float wide = std::max(size[a], 1e-6f), narrow = std::max(size[b], 1e-6f);
    const size_t cells = (triangles + ClusterTriangles - 1) / ClusterTriangles;
    const int across = std::clamp(static_cast<int>(std::lround(std::sqrt(static_cast<float>(cells) * wide / narrow))), 1, 256);
    const int down = std::clamp(static_cast<int>((cells + static_cast<size_t>(across) - 1) / static_cast<size_t>(across)), 1, 256);

    auto cellOf = [&](size_t t) {
        glm::vec3 centre(0.0f);
        for (size_t k = 0; k < 3; ++k) centre += mesh.vertices[mesh.indices[t * 3 + k]].position / 3.0f;
        int i = std::clamp(static_cast<int>((centre[a] - bounds.min[a]) / wide * static_cast<float>(across)), 0, across - 1);
        int j = std::clamp(static_cast<int>((centre[b] - bounds.min[b]) / narrow * static_cast<float>(down)), 0, down - 1);
        return Morton(static_cast<uint32_t>(i), static_cast<uint32_t>(j));
    };
    std::vector<std::pair<uint32_t, uint32_t>> order(triangles);   // (cell, triangle)
    for (size_t t = 0; t < triangles; ++t) order[t] = {cellOf(t), static_cast<uint32_t>(t)};
    std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });

    _indices.reserve(triangles * 3);
    for (size_t n = 0; n < order.size(); ++n) {
        const uint32_t t = order[n].second;
        if (_clusters.empty() || order[n - 1].first != order[n].first) {
            const glm::vec3& p = mesh.vertices[mesh.indices[t * 3]].position;
            _clusters.push_back(GlMeshCluster{Bounds{p, p}, static_cast<uint32_t>(_indices.size()), 0});
        }
        GlMeshCluster& cluster = _clusters.back();
        for (size_t k = 0; k < 3; ++k) {
            uint32_t index = mesh.indices[t * 3 + k];
            _indices.push_back(index);
            cluster.bounds.min = glm::min(cluster.bounds.min, mesh.vertices[index].position);
            cluster.bounds.max = glm::max(cluster.bounds.max, mesh.vertices[index].position);
        }
        cluster.indexCount += 3;
    }
}

void GlMeshLayout::ShareCorners(const Mesh& mesh) {
    const size_t triangles = _indices.size() / 3;
    // First every triangle gets a vertex of its own for its last corner, turned (winding kept) so that this
    // corner is the one whose place has the fewest such vertices yet.
    std::vector<uint32_t> owned(_placeCount, 0);
    std::vector<std::vector<uint32_t>> atPlace(_placeCount);   // the vertices at each place, in draw order
    _vertexSources.clear();
    _vertexSources.reserve(triangles + triangles / 2);
    std::vector<uint32_t> shared(_indices.size());
    for (size_t t = 0; t < triangles; ++t) {
        uint32_t* tri = &_indices[t * 3];
        int last = 2;
        for (int k = 0; k < 2; ++k)
            if (owned[_cornerOf[tri[k]]] < owned[_cornerOf[tri[last]]]) last = k;
        const uint32_t turned[3] = {tri[(last + 1) % 3], tri[(last + 2) % 3], tri[last]};
        std::copy(turned, turned + 3, tri);
        const uint32_t place = _cornerOf[tri[2]];
        ++owned[place];
        shared[t * 3 + 2] = static_cast<uint32_t>(_vertexSources.size());
        atPlace[place].push_back(static_cast<uint32_t>(_vertexSources.size()));
        _vertexSources.push_back(tri[2]);
    }
    // Then the other corners take a vertex at their place, nearest in draw order (likeliest still in the
    // GPU's cache of shaded vertices) among those whose normal is close to the corner's own: what still
    // blends across the face (the highlight, the shadow lookup's offset) is worked out with about the right
    // normal. Where none is close enough, the corner gets a vertex of its own.
    for (size_t t = 0; t < triangles; ++t)
        for (size_t k = 0; k < 2; ++k) {
            const uint32_t source = _indices[t * 3 + k];
            const glm::vec3& normal = mesh.vertices[source].normal;
            std::vector<uint32_t>& candidates = atPlace[_cornerOf[source]];
            auto close = [&](uint32_t vertex) { return glm::dot(mesh.vertices[_vertexSources[vertex]].normal, normal) >= SharedNormalCos; };
            const uint32_t own = shared[t * 3 + 2];
            const auto next = std::lower_bound(candidates.begin(), candidates.end(), own);
            // Walk outwards from the triangle's own place in draw order.
            int64_t pick = -1;
            auto before = next, after = next;
            while (pick < 0 && (before != candidates.begin() || after != candidates.end())) {
                const bool takeBefore = after == candidates.end() || (before != candidates.begin() && own - *(before - 1) <= *after - own);
                const uint32_t vertex = takeBefore ? *--before : *after++;
                if (close(vertex)) pick = vertex;
            }
            if (pick < 0) {
                pick = static_cast<int64_t>(_vertexSources.size());
                candidates.insert(std::lower_bound(candidates.begin(), candidates.end(), static_cast<uint32_t>(pick)), static_cast<uint32_t>(pick));
                _vertexSources.push_back(source);
            }
            shared[t * 3 + k] = static_cast<uint32_t>(pick);
        }
    _indices = std::move(shared);
}

}  // namespace Skyvane::Engine::Gl
