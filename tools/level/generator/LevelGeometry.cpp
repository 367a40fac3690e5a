/*
 * Answers where a vertical line meets a mesh. The constructor moves the triangles to world space
 * and files each under the cells of a horizontal grid that its bounds touch, so Span has to test
 * only the one cell holding the point. Span interpolates the height on each triangle hit and keeps
 * the lowest and highest; Top is built on it.
 */
#include "tools/level/generator/LevelGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Skyvane::LevelTool {

MeshColumns::MeshColumns(const Engine::Mesh& mesh, const glm::mat4& model, float cell) : _cell(cell) {
    glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Triangle t;
        t.a = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i]].position, 1.0f));
        t.b = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i + 1]].position, 1.0f));
        t.c = glm::vec3(model * glm::vec4(mesh.vertices[mesh.indices[i + 2]].position, 1.0f));
        for (const glm::vec3* p : {&t.a, &t.b, &t.c}) {
            lo = glm::min(lo, glm::vec2(p->x, p->z));
            hi = glm::max(hi, glm::vec2(p->x, p->z));
        }
        _triangles.push_back(t);
    }
    // An empty mesh leaves _buckets empty, which Span takes as a miss everywhere.
    if (_triangles.empty()) return;
    _origin = lo;
    // The extra column holds vertices exactly on the far edge: an extent of 8 with cells of 4
    // gives 3 columns, and x at the edge falls in column 2.
    _columns = std::max(1, static_cast<int>(std::ceil((hi.x - lo.x) / _cell)) + 1);
    _rows = std::max(1, static_cast<int>(std::ceil((hi.y - lo.y) / _cell)) + 1);
    _buckets.resize(static_cast<size_t>(_columns * _rows));
    for (size_t i = 0; i < _triangles.size(); ++i) {
        const Triangle& t = _triangles[i];
        float x0 = std::min({t.a.x, t.b.x, t.c.x}), x1 = std::max({t.a.x, t.b.x, t.c.x});
        float z0 = std::min({t.a.z, t.b.z, t.c.z}), z1 = std::max({t.a.z, t.b.z, t.c.z});
        // No coordinate here is below _origin, so the cast rounds down just as floor does in Span.
        int c0 = static_cast<int>((x0 - _origin.x) / _cell), c1 = static_cast<int>((x1 - _origin.x) / _cell);
        int r0 = static_cast<int>((z0 - _origin.y) / _cell), r1 = static_cast<int>((z1 - _origin.y) / _cell);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) _buckets[static_cast<size_t>(r * _columns + c)].push_back(static_cast<int>(i));
    }
}

std::optional<ColumnSpan> MeshColumns::Span(float x, float z) const {
    if (_buckets.empty()) return std::nullopt;
    // floor matters for points before the origin: -0.5 cells becomes -1 and is rejected, where a
    // plain cast would give 0.
    int c = static_cast<int>(std::floor((x - _origin.x) / _cell)), r = static_cast<int>(std::floor((z - _origin.y) / _cell));
    if (c < 0 || r < 0 || c >= _columns || r >= _rows) return std::nullopt;
    std::optional<ColumnSpan> span;
    for (int i : _buckets[static_cast<size_t>(r * _columns + c)]) {
        const Triangle& t = _triangles[static_cast<size_t>(i)];
        // Barycentric weights of (x, z) in the triangle's shadow on the ground.
        float d = (t.b.z - t.c.z) * (t.a.x - t.c.x) + (t.c.x - t.b.x) * (t.a.z - t.c.z);
        // d is twice the signed area of the shadow. An upright triangle has almost none and would
        // divide by zero, so it adds no height. Dividing by d also cancels its sign, so either
        // winding works.
        if (std::fabs(d) < 1e-9f) continue;
        float u = ((t.b.z - t.c.z) * (x - t.c.x) + (t.c.x - t.b.x) * (z - t.c.z)) / d;
        float v = ((t.c.z - t.a.z) * (x - t.c.x) + (t.a.x - t.c.x) * (z - t.c.z)) / d;
        float w = 1.0f - u - v;
        // The small tolerance keeps a line on an edge shared by two triangles from missing both
        // through rounding.
        const float eps = -1e-5f;
        if (u < eps || v < eps || w < eps) continue;
        float y = u * t.a.y + v * t.b.y + w * t.c.y;
        if (!span) span = ColumnSpan{y, y};
        span->bottom = std::min(span->bottom, y);
        span->top = std::max(span->top, y);
    }
    return span;
}

float MeshColumns::Top(float x, float z, float fallback) const {
    auto span = Span(x, z);
    return span ? span->top : fallback;
}

}  // namespace Skyvane::LevelTool
