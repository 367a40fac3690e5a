/*
 * These tests check generated geometry by measuring it: bounds, triangle counts, normals and
 * enclosed volume are compared with values worked out by hand. Closed shapes run through one
 * parameterised test, while terrain, mirrored appending and mesh validation have their own. The
 * MeshLibrary tests sit one level higher, where a kind name and JSON parameters select a mesh,
 * equal requests share one object and bad parameters are reported with their path. Kinds added at
 * run time must follow the same rules.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>

#include "engine/assets/AssetError.hpp"
#include "engine/assets/FieldReader.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "tests/engine/render/MeshChecks.hpp"

namespace Skyvane::Engine::Testing {
namespace {

struct ClosedCase {
    const char* name;
    std::function<Mesh()> build;
    // Shapes without a simple volume formula use -1 and are checked only for a positive result.
    double volume;   // expected enclosed volume, or < 0 for "just positive"
};

class ClosedMeshTest : public ::testing::TestWithParam<ClosedCase> {};

TEST_P(ClosedMeshTest, IsValidClosedAndFacesOutwards) {
    Mesh m = GetParam().build();
    EXPECT_EQ(m.Validate(), "");
    ASSERT_GT(m.triangleCount(), 0u);
    ExpectFaceNormals(m);
    // The sign carries the direction: a closed mesh whose triangles wind inwards gives a negative
    // volume, so this catches flipped faces.
    double v = SignedVolume(m);
    // The tolerance is 3 percent of the expected value, for example 24 plus or minus 0.72 for the
    // box.
    if (GetParam().volume >= 0) EXPECT_NEAR(v, GetParam().volume, GetParam().volume * 0.03);
    else EXPECT_GT(v, 0.0);
    EXPECT_LE(m.bounds().min.x, m.bounds().max.x);
}

INSTANTIATE_TEST_SUITE_P(
    Builders, ClosedMeshTest,
    ::testing::Values(ClosedCase{"box", [] { return MeshBuilder::Box({2, 3, 4}); }, 24.0},
                      ClosedCase{"sphere", [] { return MeshBuilder::Sphere(1.0f, 3); }, 4.18879 * 0.985},
                      ClosedCase{"cylinder", [] { return MeshBuilder::Cylinder(1.0f, 2.0f, 64); }, 6.2832 * 0.998},
                      ClosedCase{"cone", [] { return MeshBuilder::Cone(1.0f, 3.0f, 64); }, 3.14159 * 0.998},
                      ClosedCase{"torus", [] { return MeshBuilder::Torus(2.0f, 0.5f, 64, 32); }, 2 * 9.8696 * 2 * 0.25 * 0.99},
                      ClosedCase{"rock", [] { return MeshBuilder::Rock(1.5f, 7); }, -1},
                      ClosedCase{"arch", [] { return MeshBuilder::Arch(); }, -1},
                      ClosedCase{"pine", [] { return MeshBuilder::Tree(4.0f, true); }, -1},
                      ClosedCase{"round tree", [] { return MeshBuilder::Tree(4.0f, false); }, -1}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "round tree"
        // becomes "round_tree".
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(MeshBuilderTest, BoxIsCentredWithTheGivenSize) {
    Mesh m = MeshBuilder::Box({2, 3, 4}, {1, 0, 0, 1});
    // Centred on the origin, so each bound is half the size: 2, 3, 4 gives 1, 1.5, 2.
    EXPECT_EQ(m.bounds().min, glm::vec3(-1, -1.5f, -2));
    EXPECT_EQ(m.bounds().max, glm::vec3(1, 1.5f, 2));
    EXPECT_EQ(m.triangleCount(), 12u);
    for (const Vertex& v : m.vertices) EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
}

TEST(MeshBuilderTest, TorusLiesAroundTheForwardAxis) {
    Mesh m = MeshBuilder::Torus(2.0f, 0.25f);
    // The ring radius 2 plus the tube radius 0.25 gives 2.25 across, while along z only the tube
    // counts. The check on y is looser because a ring vertex need not land exactly at the top.
    EXPECT_NEAR(m.bounds().max.x, 2.25f, 1e-4f);
    EXPECT_NEAR(m.bounds().max.y, 2.25f, 0.02f);
    EXPECT_NEAR(m.bounds().max.z, 0.25f, 1e-4f);
}

TEST(MeshBuilderTest, TerrainFollowsItsHeightFunctionAndFacesUp) {
    // It slopes in x and curves in z, so swapped axes or a flat result would fail the comparison
    // at the vertices.
    auto height = [](float x, float z) { return 0.1f * x + 0.05f * z * z; };
    Mesh m = MeshBuilder::Terrain(20, 10, 8, 4, height, [](const glm::vec3& c, const glm::vec3&) {
        return c.y > 0.5f ? glm::vec4(1, 1, 1, 1) : glm::vec4(0, 1, 0, 1);
    });
    EXPECT_EQ(m.Validate(), "");
    // 8 by 4 cells of two triangles each, 64 in all.
    EXPECT_EQ(m.triangleCount(), 8u * 4u * 2u);
    ExpectFaceNormals(m);
    for (const Vertex& v : m.vertices) {
        EXPECT_NEAR(v.position.y, height(v.position.x, v.position.z), 1e-5f);
        EXPECT_GT(v.normal.y, 0.0f);
    }
    // The sheet is centred: 20 wide starts at x = -10, and 10 deep ends at z = 5.
    EXPECT_FLOAT_EQ(m.bounds().min.x, -10.0f);
    EXPECT_FLOAT_EQ(m.bounds().max.z, 5.0f);
}

TEST(MeshBuilderTest, ValidateReportsBrokenMeshes) {
    Mesh m = MeshBuilder::Box();
    // Each case breaks one thing in a fresh copy, so the message found belongs to that fault
    // alone.
    Mesh badIndex = m;
    badIndex.indices.back() = 999;
    EXPECT_NE(badIndex.Validate().find("out of range"), std::string::npos);
    Mesh badNormal = m;
    badNormal.vertices[0].normal = glm::vec3(0.0f);
    EXPECT_NE(badNormal.Validate().find("unit normal"), std::string::npos);
    Mesh partial = m;
    // Leaves 35 of the box's 36 indices, so the last triangle is incomplete.
    partial.indices.pop_back();
    EXPECT_NE(partial.Validate().find("multiple of 3"), std::string::npos);
    Mesh badBone = m;
    // The box has no bones, so index 3 points to nothing.
    badBone.vertices[0].bone = 3;
    EXPECT_NE(badBone.Validate().find("missing bone"), std::string::npos);
}

TEST(MeshBuilderTest, AppendWithMirrorKeepsFacesOutward) {
    Mesh part = MeshBuilder::Box({1, 1, 1});
    Mesh m;
    // glm takes columns: the first one flips x and the last one moves by 3 along x. A mirror
    // reverses the winding of triangles, so Append has to turn them back, or the volume below
    // would come out as -1 instead of 1.
    m.Append(part, glm::mat4(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(3, 0, 0, 1)));
    m.MarkChanged();
    EXPECT_EQ(m.Validate(), "");
    ExpectFaceNormals(m);
    EXPECT_NEAR(SignedVolume(m), 1.0, 1e-5);
    EXPECT_FLOAT_EQ(m.bounds().center().x, 3.0f);
}

TEST(MeshLibraryTest, SharesOneMeshPerDescriptionAndNamesBadParameters) {
    auto a = MeshLibrary::Get("box", {{"size", {1, 2, 1}}});
    auto b = MeshLibrary::Get("box", {{"size", {1, 2, 1}}});
    auto c = MeshLibrary::Get("box", {{"size", {1, 3, 1}}});
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_FLOAT_EQ(c->bounds().max.y, 1.5f);
    // Every listed kind must build a valid mesh with no parameters at all, so a kind needs usable
    // defaults for all its fields.
    for (const std::string& kind : MeshLibrary::Kinds()) EXPECT_EQ(MeshLibrary::Get(kind)->Validate(), "") << kind;

    // With amplitude 0 the ground is flat at the base height 2, and the flattened circle of radius
    // 20 is pulled down to -1. Those two heights are therefore the exact bounds.
    auto terrain = MeshLibrary::Get("terrain", {{"width", 100}, {"depth", 100}, {"cells", {10, 10}}, {"amplitude", 0},
                                                {"base", 2}, {"flatten", {{{"center", {0, 0}}, {"radius", 20}, {"height", -1}}}}});
    EXPECT_FLOAT_EQ(terrain->bounds().max.y, 2.0f);
    EXPECT_FLOAT_EQ(terrain->bounds().min.y, -1.0f);

    // Scenery can be stood on the ground: the height query agrees with the mesh.
    nlohmann::json hills = {{"width", 80}, {"depth", 60}, {"cells", {16, 12}}, {"amplitude", 9}, {"seed", 4}};
    auto ground = MeshLibrary::Get("terrain", hills);
    float lowest = 1e9f, highest = -1e9f;
    for (const Vertex& v : ground->vertices) {
        // The height query gets the same JSON as the mesh, seed included; other parameters would
        // describe other hills. The ASSERT stops at the first mismatch instead of reporting every
        // vertex.
        ASSERT_NEAR(v.position.y, MeshLibrary::TerrainHeight(hills, v.position.x, v.position.z), 1e-4f);
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    EXPECT_GT(highest - lowest, 1.0f);   // real hills, not a flat sheet

    struct Bad {
        std::string kind;
        nlohmann::json params;
        std::string message;
    };
    // The three cases fail at different stages: the kind is unknown, a field has the wrong type,
    // and a field has the right type but a count of zero.
    for (const Bad& bad : {Bad{"teapot", {}, "l.json: /m: unknown mesh \"teapot\""},
                           Bad{"box", {{"size", "big"}}, "l.json: /m/size: expected an array"},
                           Bad{"terrain", {{"cells", {0, 4}}}, "l.json: /m/cells: expected [cellsX, cellsZ]"}}) {
        try {
            MeshLibrary::Get(bad.kind, bad.params, "l.json", "/m");
            ADD_FAILURE() << bad.kind << " " << bad.params.dump() << " accepted";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
        }
    }
}

TEST(MeshLibraryTest, AKindTheGameAddsIsBuiltFromItsParametersAndOutlivesClear) {
    MeshLibrary::AddKind("post", [](FieldReader& f) {
        // The height stays at 1 when the parameters leave it out.
        float height = 1.0f;
        f("height", height);
        // Written as a negated comparison so that NaN is refused as well, which height <= 0 would
        // let through. The reader's own path is put in front of the field name, giving "/m/height"
        // in the check below.
        if (!(height > 0.0f)) throw AssetError(f.context().file(), f.path() + "/height", "expected a number above 0");
        return MeshBuilder::Box({0.2f, height, 0.2f});
    });
    // Called between adding the kind and using it: the registration must still be there
    // afterwards.
    MeshLibrary::Clear();
    ASSERT_TRUE(MeshLibrary::Has("post"));
    auto tall = MeshLibrary::Get("post", {{"height", 3.0f}});
    EXPECT_FLOAT_EQ(tall->bounds().max.y, 1.5f);
    EXPECT_EQ(MeshLibrary::Get("post", {{"height", 3.0f}}), tall) << "the same parameters share one mesh";
    try {
        MeshLibrary::Get("post", {{"height", -1.0f}}, "l.json", "/m");
        ADD_FAILURE() << "a negative height was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("l.json: /m/height"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Skyvane::Engine::Testing

namespace Skyvane::Engine {
namespace {

// Keys round down, not towards zero: -0.5 goes to cell -1 and -1167.2 to -1168, so the cells on
// both sides of zero stay apart. Converting a negative or too large float straight to an unsigned
// integer is undefined in C++, so the value has to pass through a signed 32-bit range, and 1e20
// stops at its upper limit.
TEST(MeshBuilderCellKeyTest, NegativeAndHugeCoordinatesGetDefinedKeys) {
    EXPECT_EQ(MeshBuilder::CellKey(2.5f), 2u);
    EXPECT_EQ(MeshBuilder::CellKey(-0.5f), static_cast<uint32_t>(-1));
    EXPECT_EQ(MeshBuilder::CellKey(-1167.2f), static_cast<uint32_t>(-1168));
    EXPECT_EQ(MeshBuilder::CellKey(1e20f), static_cast<uint32_t>(INT32_MAX));
    EXPECT_EQ(MeshBuilder::CellKey(-1e20f), static_cast<uint32_t>(INT32_MIN));
    EXPECT_NE(MeshBuilder::CellKey(-3.0f), MeshBuilder::CellKey(3.0f));
}

}  // namespace
}  // namespace Skyvane::Engine
