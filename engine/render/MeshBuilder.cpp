/*
 * Generates flat-shaded primitives and terrain. The Add functions append a shape to a mesh the
 * caller owns, and the functions returning a Mesh wrap them, or build faces themselves, and finish
 * with MarkChanged. Most shapes do not track winding by hand: they pass a rough outward direction
 * to AddFacing, which orders the corners to match. Triangles end up in Mesh::AddTriangle, which
 * drops those without area, so shapes may collapse edges freely. Randomness comes from a hash of
 * the inputs, so equal arguments give equal meshes.
 */
#include "engine/render/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

#include "engine/render/MeshBuilderDetail.hpp"

namespace Skyvane::Engine {

using MeshDetail::AddFacing;

namespace MeshDetail {

// Swaps two corners when the triangle's normal points against outward. Just the sign of the dot
// product counts, so outward need not have unit length; a zero result keeps the given order.
void AddFacing(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward,
               const glm::vec4& color, uint8_t bone) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) mesh.AddTriangle(a, c, b, color, bone);
    else mesh.AddTriangle(a, b, c, color, bone);
}

// Starts from an icosahedron of 12 points and 20 faces on the unit sphere and splits each face in
// four per step. The clamp to 4 caps the result at 20 * 256 = 5120 faces and 2562 points.
void Icosphere(int subdivisions, std::vector<glm::vec3>& points, std::vector<std::array<uint32_t, 3>>& faces) {
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
              {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : points) p = glm::normalize(p);
    faces = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
             {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
             {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    for (int s = 0; s < std::clamp(subdivisions, 0, 4); ++s) {
        // Remembers the midpoint of each edge so the two faces sharing it use the same point. With
        // duplicates, AddEllipsoid would jitter each copy by its own index and tear the surface
        // open.
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Ordering the pair makes edge 3-7 and edge 7-3 the same key, as neighbouring faces
            // walk it in opposite directions.
            auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            points.push_back(glm::normalize(points[a] + points[b]));
            uint32_t id = static_cast<uint32_t>(points.size() - 1);
            midpoints[key] = id;
            return id;
        };
        std::vector<std::array<uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (auto& f : faces) {
            uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            // Three corner triangles and the middle one, each wound like the parent face.
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
}

}  // namespace MeshDetail

// Mixes three integers into a repeatable value in [0, 1). Unsigned arithmetic wraps, so overflow
// is well defined.
float MeshBuilder::Hash01(uint32_t a, uint32_t b, uint32_t c) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u ^ (c + 0x165667B1u) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps the top 24 bits, which a float holds exactly; the largest result is 16777215 /
    // 16777216, so rounding never reaches 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

// Turns a coordinate into a hash key by its floor, so -0.5 lands in cell -1 and gives 0xFFFFFFFF.
// The cast goes through int32_t because converting a negative float straight to unsigned is
// undefined, and the range tests guard that first cast in the same way.
uint32_t MeshBuilder::CellKey(float v) {
    const float cell = std::floor(v);
    // Compared as floats, where 2^31 is exact; NaN fails the first test and takes the lowest key.
    if (!(cell > -2147483648.0f)) return static_cast<uint32_t>(INT32_MIN);
    if (!(cell < 2147483648.0f)) return static_cast<uint32_t>(INT32_MAX);
    return static_cast<uint32_t>(static_cast<int32_t>(cell));
}

// Blends hashed values at the four surrounding grid points, so the result stays within their
// range. featureSize is the grid spacing and must not be zero.
float MeshBuilder::ValueNoise(float x, float z, float featureSize, uint32_t seed) {
    float fx = x / featureSize, fz = z / featureSize;
    float ix = std::floor(fx), iz = std::floor(fz);
    float tx = fx - ix, tz = fz - iz;
    // Eases the blend so its slope is zero at grid lines, hiding creases between cells. For x =
    // 12.5 and featureSize 10, tx is 0.25 and becomes 0.0625 * 2.5 = 0.15625.
    tx = tx * tx * (3.0f - 2.0f * tx);
    tz = tz * tz * (3.0f - 2.0f * tz);
    auto at = [&](float gx, float gz) {
        return Hash01(CellKey(gx), CellKey(gz), seed);
    };
    float a = at(ix, iz), b = at(ix + 1, iz), c = at(ix, iz + 1), d = at(ix + 1, iz + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Corner numbers are bit masks: bit 0 steps along x, bit 1 along y and bit 2 along z, so corner 5
// is far in x and z. The face table relies on this order.
void MeshBuilder::AddHexahedron(Mesh& mesh, const glm::vec3 (&corners)[8], const glm::vec4& color, uint8_t bone) {
    glm::vec3 x = corners[1] - corners[0], y = corners[2] - corners[0], z = corners[4] - corners[0];
    // When the three edges form a left-handed set, flipping bit 0 swaps corners 0 and 1, 2 and 3
    // and so on, which turns all six faces outwards again.
    const int flip = glm::dot(glm::cross(x, y), z) < 0.0f ? 1 : 0;
    auto c = [&](int i) { return corners[i ^ flip]; };
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) mesh.AddQuad(c(f[0]), c(f[1]), c(f[2]), c(f[3]), color, bone);
}

void MeshBuilder::AddBox(Mesh& mesh, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, uint8_t bone) {
    glm::vec3 h = size * 0.5f;
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i)
        corners[i] = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    AddHexahedron(mesh, corners, color, bone);
}

// Builds each segment from two side triangles and one slice of each cap. The base point is the
// centre of the bottom ring, and the shape rises along +Y.
void MeshBuilder::AddFrustum(Mesh& mesh, const glm::vec3& base, float r0, float r1, float height, int segments,
                             const glm::vec4& color, uint8_t bone) {
    segments = std::max(segments, 3);
    glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        glm::vec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
        glm::vec3 b0 = base + d0 * r0, b1 = base + d1 * r0, t0 = top + d0 * r1, t1 = top + d1 * r1;
        // The direction midway between the segment's edges is enough to pick the outer side, even
        // when the wall slopes.
        glm::vec3 out = (d0 + d1) * 0.5f;
        AddFacing(mesh, b0, b1, t1, out, color, bone);
        AddFacing(mesh, b0, t1, t0, out, color, bone);
        AddFacing(mesh, base, b1, b0, glm::vec3(0, -1, 0), color, bone);
        AddFacing(mesh, top, t0, t1, glm::vec3(0, 1, 0), color, bone);
    }
}

void MeshBuilder::AddFacingTriangle(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                    const glm::vec3& outward, const glm::vec4& color, uint8_t bone) {
    MeshDetail::AddFacing(mesh, a, b, c, outward, color, bone);
}

void MeshBuilder::VaryShade(Mesh& mesh, size_t firstVertex, float amount, uint32_t seed) {
    MeshDetail::VaryShade(mesh, firstVertex, amount, seed);
}

void MeshBuilder::AddEllipsoid(Mesh& mesh, const glm::vec3& center, const glm::vec3& radii, int subdivisions,
                               const glm::vec4& color, uint8_t bone, float jitter, uint32_t seed) {
    std::vector<glm::vec3> points;
    std::vector<std::array<uint32_t, 3>> faces;
    MeshDetail::Icosphere(subdivisions, points, faces);
    for (size_t i = 0; i < points.size(); ++i) {
        // Maps the hash from [0, 1) to [-1, 1), so a jitter of 0.1 scales the radius by 0.9 to
        // 1.1. Keep jitter below 1, or a point can reach or cross the centre.
        float r = 1.0f + jitter * (Hash01(static_cast<uint32_t>(i), seed, 7) * 2.0f - 1.0f);
        points[i] = center + points[i] * radii * r;
    }
    for (auto& f : faces) {
        glm::vec3 a = points[f[0]], b = points[f[1]], c = points[f[2]];
        // The face's middle seen from the centre serves as the outward direction.
        AddFacing(mesh, a, b, c, (a + b + c) / 3.0f - center, color, bone);
    }
}

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh m;
    m.name = "box";
    AddBox(m, glm::vec3(0.0f), size, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Sphere(float radius, int subdivisions, const glm::vec4& color) {
    Mesh m;
    m.name = "sphere";
    AddEllipsoid(m, glm::vec3(0.0f), glm::vec3(radius), subdivisions, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec4& color) {
    Mesh m;
    m.name = "cylinder";
    // Starting half the height below zero centres the shape on the origin.
    AddFrustum(m, glm::vec3(0, -height * 0.5f, 0), radius, radius, height, segments, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const glm::vec4& color) {
    Mesh m;
    m.name = "cone";
    // With a top radius of 0, one side triangle and the top slice of each segment have no area and
    // are dropped: 8 segments leave 16 triangles, where a cylinder has 32.
    AddFrustum(m, glm::vec3(0, -height * 0.5f, 0), radius, 0.0f, height, segments, color);
    m.MarkChanged();
    return m;
}

// The ring lies in the XY plane with its axis along Z. The hole stays open while tube is smaller
// than radius.
Mesh MeshBuilder::Torus(float radius, float tube, int segments, int sides, const glm::vec4& color) {
    Mesh m;
    m.name = "torus";
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    auto point = [&](int i, int j, glm::vec3* ringCentre) {
        // The modulo makes the last ring reuse the exact angles of the first, so the seam closes
        // without rounding gaps.
        float phi = 6.2831853f * static_cast<float>(i % segments) / static_cast<float>(segments);
        float theta = 6.2831853f * static_cast<float>(j % sides) / static_cast<float>(sides);
        glm::vec3 radial(std::cos(phi), std::sin(phi), 0.0f);
        if (ringCentre) *ringCentre = radial * radius;
        return radial * (radius + tube * std::cos(theta)) + glm::vec3(0, 0, tube * std::sin(theta));
    };
    for (int i = 0; i < segments; ++i)
        for (int j = 0; j < sides; ++j) {
            glm::vec3 c0, c1;
            glm::vec3 a = point(i, j, &c0), b = point(i + 1, j, &c1), c = point(i + 1, j + 1, nullptr), d = point(i, j + 1, nullptr);
            // Points from the tube's centre line to the middle of the quad; measuring from the
            // origin would turn the inner side the wrong way.
            glm::vec3 out = (a + b + c + d) * 0.25f - (c0 + c1) * 0.5f;
            AddFacing(m, a, b, c, out, color, 0);
            AddFacing(m, a, c, d, out, color, 0);
        }
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int cellsX, int cellsZ, const glm::vec4& color) {
    return Terrain(width, depth, cellsX, cellsZ, [](float, float) { return 0.0f; },
                   [color](const glm::vec3&, const glm::vec3&) { return color; });
}

// Samples height once per grid point, then calls color once per triangle that has area, with the
// triangle's centre and its upward unit normal.
Mesh MeshBuilder::Terrain(float width, float depth, int cellsX, int cellsZ, const HeightFunction& height,
                          const ColorFunction& color) {
    Mesh m;
    m.name = "terrain";
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    // One more point than cells each way: 4 by 4 cells need 25 points. A width of 10 puts them at
    // x = -5, -2.5, 0, 2.5 and 5.
    std::vector<glm::vec3> grid(static_cast<size_t>((cellsX + 1) * (cellsZ + 1)));
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) {
            float px = -width * 0.5f + width * static_cast<float>(x) / static_cast<float>(cellsX);
            float pz = -depth * 0.5f + depth * static_cast<float>(z) / static_cast<float>(cellsZ);
            grid[static_cast<size_t>(z * (cellsX + 1) + x)] = glm::vec3(px, height(px, pz), pz);
        }
    auto at = [&](int x, int z) { return grid[static_cast<size_t>(z * (cellsX + 1) + x)]; };
    auto tri = [&](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        glm::vec3 n = glm::cross(b - a, c - a);
        // Faces the normal upwards, whatever the corner order, to agree with the up direction
        // given to AddFacing.
        if (n.y < 0.0f) n = -n;
        float len = glm::length(n);
        // Returns before dividing, so color never receives a normal divided by zero.
        if (len <= 1e-12f) return;
        AddFacing(m, a, b, c, glm::vec3(0, 1, 0), color((a + b + c) / 3.0f, n / len), 0);
    };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            glm::vec3 a = at(x, z), b = at(x + 1, z), c = at(x + 1, z + 1), d = at(x, z + 1);
            // Alternate the diagonal so the facets do not all lean one way.
            if ((x + z) % 2 == 0) {
                tri(a, b, c);
                tri(a, c, d);
            } else {
                tri(a, b, d);
                tri(b, c, d);
            }
        }
    m.MarkChanged();
    return m;
}

}  // namespace Skyvane::Engine
