// MeshBuilder: procedural low-poly meshes (primitives, terrain, rocks, trees) and the parts to build others from.
// Mesh m = MeshBuilder::Box({2,1,1}, colour); Add* variants append a part to a mesh being built. Faces are flat-shaded.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Mesh.hpp"

namespace Skyvane::Engine {

class MeshBuilder {
public:
    static constexpr glm::vec4 White{1.0f, 1.0f, 1.0f, 1.0f};

    // --- primitives (centred on the origin) ---
    static Mesh Box(const glm::vec3& size = glm::vec3(1.0f), const glm::vec4& color = White);
    // Icosphere: subdivisions 0 gives 20 faces, each step four times as many (at most 4).
    static Mesh Sphere(float radius = 0.5f, int subdivisions = 1, const glm::vec4& color = White);
    // Upright (along +Y), from -height/2 to +height/2, with caps.
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 12, const glm::vec4& color = White);
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 12, const glm::vec4& color = White);
    // A ring around the Z axis (in the XY plane), so something moving along +Z flies through it.
    static Mesh Torus(float radius = 1.0f, float tube = 0.2f, int segments = 24, int sides = 8, const glm::vec4& color = White);
    // Flat, facing +Y, width along X and depth along Z.
    static Mesh Plane(float width = 10.0f, float depth = 10.0f, int cellsX = 1, int cellsZ = 1, const glm::vec4& color = White);

    // --- scenery ---
    using HeightFunction = std::function<float(float x, float z)>;
    using ColorFunction = std::function<glm::vec4(const glm::vec3& faceCentre, const glm::vec3& faceNormal)>;
    // A height field over [-width/2, width/2] x [-depth/2, depth/2]; each triangle coloured from its centre and normal.
    static Mesh Terrain(float width, float depth, int cellsX, int cellsZ, const HeightFunction& height,
                        const ColorFunction& color);
    // A lumpy boulder: an icosphere with its corners pushed in and out (the same seed gives the same rock).
    static Mesh Rock(float radius = 1.0f, uint32_t seed = 1, const glm::vec4& color = White);
    // A stone arch over the X axis: feet at x = ±width/2 on y = 0, top at y = height, `depth` thick along Z.
    static Mesh Arch(float width = 6.0f, float height = 5.0f, float thickness = 1.0f, float depth = 1.5f, int segments = 9,
                     const glm::vec4& color = White);
    // A tree standing on y = 0: `pine` stacks cones, otherwise a round lumpy crown.
    static Mesh Tree(float height = 4.0f, bool pine = true, uint32_t seed = 1, const glm::vec4& trunkColor = {0.45f, 0.3f, 0.2f, 1},
                     const glm::vec4& leafColor = {0.25f, 0.6f, 0.3f, 1});

    // --- parts, appended to a mesh ---
    static void AddBox(Mesh& mesh, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color, uint8_t bone = 0);
    // A six-faced solid from eight corners, corner i at bit 0 = +x side, bit 1 = +y side, bit 2 = +z side
    // (a deformed box; a mirrored corner order is detected and fixed).
    static void AddHexahedron(Mesh& mesh, const glm::vec3 (&corners)[8], const glm::vec4& color, uint8_t bone = 0);
    // Upright frustum from y0 (radius r0) to y1 (radius r1) around (center.x, center.z); closed at both ends.
    static void AddFrustum(Mesh& mesh, const glm::vec3& base, float r0, float r1, float height, int segments,
                           const glm::vec4& color, uint8_t bone = 0);
    // An ellipsoid (icosphere scaled by radii) at center. `jitter` in [0, 1) pushes corners in and out.
    static void AddEllipsoid(Mesh& mesh, const glm::vec3& center, const glm::vec3& radii, int subdivisions,
                             const glm::vec4& color, uint8_t bone = 0, float jitter = 0.0f, uint32_t seed = 0);

    // A triangle turned so that its front faces `outward`.
    static void AddFacingTriangle(Mesh& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                                  const glm::vec3& outward, const glm::vec4& color, uint8_t bone = 0);
    // Multiplies the colour of each triangle from vertex `firstVertex` on by 1 ± amount, for a hand-painted look.
    static void VaryShade(Mesh& mesh, size_t firstVertex, float amount, uint32_t seed);

    // A small deterministic hash for procedural variation, in [0, 1).
    static float Hash01(uint32_t a, uint32_t b = 0, uint32_t c = 0);
    // The hash key of the grid cell holding v: floor(v) as a two's-complement int, so negative cells get keys of
    // their own (a negative float cast straight to an unsigned int is undefined). Held to the int range.
    static uint32_t CellKey(float v);
    // Smooth value noise in [0, 1) with the given feature size (same seed, same landscape).
    static float ValueNoise(float x, float z, float featureSize, uint32_t seed);
};

}  // namespace Skyvane::Engine
