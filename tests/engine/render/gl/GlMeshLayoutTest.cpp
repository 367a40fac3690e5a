#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <set>
#include <tuple>

#include "engine/render/MeshBuilder.hpp"
#include "tests/engine/render/TestRig.hpp"
#include "engine/render/gl/GlMeshLayout.hpp"

namespace Skyvane::Engine::Testing {
namespace {

using Corner = std::tuple<long, long, long, int>;   // position (welded to a millimetre) and bone
using Triangle = std::array<Corner, 3>;

Corner CornerOf(const Vertex& v) {
    return {std::lround(v.position.x * 1e3f), std::lround(v.position.y * 1e3f), std::lround(v.position.z * 1e3f), v.bone};
}

// A triangle as its corners, turned so the smallest comes first (the winding is kept).
Triangle Normalised(Triangle t) {
    while (!(t[0] <= t[1] && t[0] <= t[2])) t = {t[1], t[2], t[0]};
    return t;
}

std::multiset<Triangle> MeshTriangles(const Mesh& mesh) {
    std::multiset<Triangle> out;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        out.insert(Normalised({CornerOf(mesh.vertices[mesh.indices[i]]), CornerOf(mesh.vertices[mesh.indices[i + 1]]),
                               CornerOf(mesh.vertices[mesh.indices[i + 2]])}));
    return out;
}

const Vertex& LaidOut(const Mesh& mesh, const Gl::GlMeshLayout& layout, uint32_t index) {
    return mesh.vertices.at(layout.vertexSources().at(index));
}

std::multiset<Triangle> LayoutTriangles(const Mesh& mesh, const Gl::GlMeshLayout& layout) {
    std::multiset<Triangle> out;
    const auto& idx = layout.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        out.insert(Normalised({CornerOf(LaidOut(mesh, layout, idx[i])), CornerOf(LaidOut(mesh, layout, idx[i + 1])),
                               CornerOf(LaidOut(mesh, layout, idx[i + 2]))}));
    return out;
}

Mesh Hills(int cells) {
    return MeshBuilder::Terrain(200.0f, 400.0f, cells, cells * 2, [](float x, float z) { return std::sin(x * 0.05f) * 3.0f + std::cos(z * 0.03f) * 4.0f; },
                                [](const glm::vec3&, const glm::vec3&) { return glm::vec4(0.4f, 0.7f, 0.3f, 1.0f); });
}

// Every mesh keeps its triangles, windings and bones; a triangle's last corner (whose normal and colour
// light the whole face) is a vertex no other triangle uses in that place, with the face's own normal and
// colour; the other corners share vertices only with faces that bend by little.
TEST(GlMeshLayoutTest, SharedCornersKeepEveryTriangleAndItsFlatLook) {
    const std::vector<std::pair<std::string, Mesh>> meshes = {
        {"box", MeshBuilder::Box()}, {"cylinder", MeshBuilder::Cylinder(0.5f, 0.12f, 14)}, {"tree", MeshBuilder::Tree(6.0f, true, 1)},
        {"rig", Testing::TestRig()}, {"hills", Hills(40)}};
    for (const auto& [name, mesh] : meshes) {
        SCOPED_TRACE(name);
        Gl::GlMeshLayout layout(mesh);
        EXPECT_EQ(LayoutTriangles(mesh, layout), MeshTriangles(mesh));
        EXPECT_LT(layout.vertexSources().size(), mesh.vertices.size() * 3 / 4);
        std::set<uint32_t> lastCorners;
        const auto& idx = layout.indices();
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            EXPECT_TRUE(lastCorners.insert(idx[i + 2]).second) << "triangle " << i / 3 << " shares its last corner";
            const Vertex& last = LaidOut(mesh, layout, idx[i + 2]);
            const glm::vec3 a = LaidOut(mesh, layout, idx[i]).position, b = LaidOut(mesh, layout, idx[i + 1]).position;
            const glm::vec3 face = glm::normalize(glm::cross(b - a, last.position - a));
            EXPECT_GT(glm::dot(last.normal, face), 0.999f) << "triangle " << i / 3;
            for (size_t k = 0; k < 2; ++k) EXPECT_GE(glm::dot(LaidOut(mesh, layout, idx[i + k]).normal, last.normal), 0.95f);
        }
    }
}

TEST(GlMeshLayoutTest, ClosedOnlyWhenEveryEdgeIsSharedBothWays) {
    EXPECT_TRUE(Gl::GlMeshLayout(MeshBuilder::Box()).closed());
    EXPECT_TRUE(Gl::GlMeshLayout(MeshBuilder::Torus()).closed());
    EXPECT_TRUE(Gl::GlMeshLayout(Testing::TestRig()).closed()) << "every part of the rig is a closed body of its own bone";
    EXPECT_FALSE(Gl::GlMeshLayout(MeshBuilder::Plane(10, 10, 2, 2)).closed());
    EXPECT_FALSE(Gl::GlMeshLayout(Mesh{}).closed());

    // A box with one face missing, and one with a face turned inside out.
    Mesh open = MeshBuilder::Box();
    open.indices.resize(open.indices.size() - 6);
    EXPECT_FALSE(Gl::GlMeshLayout(open).closed());
    Mesh flipped = MeshBuilder::Box();
    std::swap(flipped.indices[0], flipped.indices[1]);
    std::swap(flipped.indices[3], flipped.indices[4]);
    EXPECT_FALSE(Gl::GlMeshLayout(flipped).closed());

    // The same box split between two bones: where the halves meet they can part, so it is not closed.
    Mesh split = MeshBuilder::Box();
    for (Vertex& v : split.vertices) v.bone = v.position.y > 0.0f || (v.position.y == 0.0f && v.position.x > 0.0f) ? 1 : 0;
    for (size_t t = 0; t + 2 < split.indices.size(); t += 3) {
        const uint8_t bone = split.vertices[split.indices[t + 2]].bone;
        for (size_t k = 0; k < 2; ++k) split.vertices[split.indices[t + k]].bone = bone;
    }
    EXPECT_FALSE(Gl::GlMeshLayout(split).closed());
}

TEST(GlMeshLayoutTest, GroundIsABigOpenSheetThatFacesUpEverywhere) {
    EXPECT_TRUE(Gl::GlMeshLayout(Hills(64)).ground());
    EXPECT_FALSE(Gl::GlMeshLayout(MeshBuilder::Plane(10, 10, 4, 4)).ground()) << "small sheets may float over something";
    Mesh overhang = Hills(64);
    overhang.vertices[0].normal = -overhang.vertices[0].normal;
    EXPECT_FALSE(Gl::GlMeshLayout(overhang).ground());
}

TEST(GlMeshLayoutTest, BigMeshesComeInCompactClustersThatCoverEveryTriangleOnce) {
    const Mesh small = MeshBuilder::Tree(6.0f, false, 2);
    EXPECT_TRUE(Gl::GlMeshLayout(small).clusters().empty());

    const Mesh hills = Hills(64);
    ASSERT_GE(hills.triangleCount(), Gl::GlMeshLayout::MinClusteredTriangles);
    Gl::GlMeshLayout layout(hills);
    const auto& clusters = layout.clusters();
    ASSERT_GT(clusters.size(), 8u);
    uint32_t next = 0;
    float clusterArea = 0.0f;
    for (const Gl::GlMeshCluster& c : clusters) {
        EXPECT_EQ(c.firstIndex, next);
        EXPECT_GT(c.indexCount, 0u);
        next = c.firstIndex + c.indexCount;
        for (uint32_t i = c.firstIndex; i < next; ++i) {
            const glm::vec3 p = LaidOut(hills, layout, layout.indices()[i]).position;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, c.bounds.min)) && glm::all(glm::lessThanEqual(p, c.bounds.max)));
        }
        clusterArea += (c.bounds.max.x - c.bounds.min.x) * (c.bounds.max.z - c.bounds.min.z);
    }
    EXPECT_EQ(next, layout.indices().size());
    // Clusters tile the ground: their boxes add up to little more than the whole.
    const Bounds& all = hills.bounds();
    EXPECT_LT(clusterArea, 1.5f * (all.max.x - all.min.x) * (all.max.z - all.min.z));
}

TEST(GlMeshLayoutTest, ABrokenMeshIsPassedOnAsItIs) {
    Mesh broken = MeshBuilder::Box();
    broken.indices.push_back(999);
    Gl::GlMeshLayout layout(broken);
    EXPECT_EQ(layout.indices(), broken.indices);
    EXPECT_EQ(layout.vertexSources().size(), broken.vertices.size());
    EXPECT_TRUE(layout.clusters().empty());
}

// A merged mesh names its own parts: they are its clusters, its triangles kept in their order. Parts that
// leave triangles out or overlap are ignored.
TEST(GlMeshLayoutTest, AMeshsOwnPartsAreItsClustersWhenTheyTileItsTriangles) {
    Mesh merged;
    merged.Append(MeshBuilder::Box());
    merged.Append(MeshBuilder::Box(), glm::translate(glm::mat4(1.0f), glm::vec3(10, 0, 0)));
    merged.MarkChanged();
    const uint32_t half = static_cast<uint32_t>(merged.indices.size() / 2);
    const Bounds left{glm::vec3(-0.5f), glm::vec3(0.5f)}, right{glm::vec3(9.5f, -0.5f, -0.5f), glm::vec3(10.5f, 0.5f, 0.5f)};
    const std::vector<std::pair<std::vector<MeshPart>, size_t>> cases = {
        {{{left, 0, half}, {right, half, half}}, 2},
        {{{left, 0, half}}, 0},                          // leaves triangles out
        {{{left, 0, half + 3}, {right, half, half}}, 0},  // overlaps
    };
    for (const auto& [parts, clusters] : cases) {
        merged.parts = parts;
        const Gl::GlMeshLayout layout(merged);
        ASSERT_EQ(layout.clusters().size(), clusters);
        EXPECT_TRUE(layout.closed());
        EXPECT_EQ(LayoutTriangles(merged, layout), MeshTriangles(merged));
        for (size_t i = 0; i < clusters; ++i) {
            EXPECT_EQ(layout.clusters()[i].firstIndex, parts[i].firstIndex);
            EXPECT_EQ(layout.clusters()[i].indexCount, parts[i].indexCount);
            // Each cluster's triangles are its part's, in their place.
            for (uint32_t k = parts[i].firstIndex; k < parts[i].firstIndex + parts[i].indexCount; ++k)
                EXPECT_NEAR(LaidOut(merged, layout, layout.indices()[k]).position.x, parts[i].bounds.center().x, 0.51f);
        }
    }
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
