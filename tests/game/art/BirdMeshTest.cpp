// The bird model: a closed body per part, the bones the poses move, skin colours by part, and the "bird" mesh kind.
#include "game/art/BirdMesh.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetError.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "tests/engine/render/MeshChecks.hpp"

namespace Skyvane {
namespace {

using namespace Engine;
using Engine::Testing::ExpectFaceNormals;
using Engine::Testing::SignedVolume;

TEST(BirdMeshTest, IsValidClosedAndFacesOutwards) {
    Mesh m = BirdMesh::Build();
    EXPECT_EQ(m.Validate(), "");
    // An empty mesh would leave the face check below with nothing to test.
    ASSERT_GT(m.triangleCount(), 0u);
    ExpectFaceNormals(m);
    // The signed volume is positive when the triangles wind outwards; a body turned inside out
    // would count as negative.
    EXPECT_GT(SignedVolume(m), 0.0);
}

TEST(BirdMeshTest, HasNamedBonesAndEachPartMovesWithItsBone) {
    BirdColors colors;
    colors.wing = {0.1f, 0.2f, 0.9f, 1};
    Mesh m = BirdMesh::Build(colors);
    std::vector<std::string> names;
    for (const Bone& b : m.bones) names.push_back(b.name);
    // Compares order as well as names, since vertices refer to bones by index.
    EXPECT_EQ(names, (std::vector<std::string>{"Body", "Head", "WingL", "WingTipL", "WingR", "WingTipR", "Tail", "Legs"}));
    EXPECT_TRUE(m.skinned());
    int wingL = m.FindBone("WingL"), wingR = m.FindBone("WingR"), tipR = m.FindBone("WingTipR");
    // The tip hangs from the wing, so turning the wing carries the tip along.
    EXPECT_EQ(m.bones[static_cast<size_t>(tipR)].parent, wingR);
    std::vector<int> perBone(m.bones.size(), 0);
    for (const Vertex& v : m.vertices) {
        ++perBone[v.bone];
        // The left wing lies on the -X side and the right one on +X, each clear of the body's
        // centre line by 0.1.
        if (v.bone == wingL) EXPECT_LT(v.position.x, -0.1f);
        if (v.bone == wingR || v.bone == tipR) {
            EXPECT_GT(v.position.x, 0.1f);
            EXPECT_EQ(v.color, colors.wing);
        }
    }
    for (size_t b = 0; b < perBone.size(); ++b) EXPECT_GT(perBone[b], 0) << m.bones[b].name << " moves nothing";
    // Equal vertex counts are expected because the wings mirror each other.
    EXPECT_EQ(perBone[static_cast<size_t>(wingL)], perBone[static_cast<size_t>(wingR)]);
    // Faces forward: the beak is the front-most part, the tail the rear-most.
    EXPECT_GT(m.bounds().max.z, 0.7f);
    EXPECT_LT(m.bounds().min.z, -0.7f);
}

TEST(BirdMeshTest, TheBirdKindBuildsFromColoursAndNamesABadOne) {
    // The "bird" kind has to be registered before the library is asked for it.
    BirdMesh::Register();
    const glm::vec4 red{1, 0, 0, 1};
    auto mesh = MeshLibrary::Get("bird", {{"wing", {1, 0, 0, 1}}});
    BirdColors colors;
    colors.wing = red;
    // Colours do not alter the shape, so the vertex count matches a direct build.
    EXPECT_EQ(mesh->vertices.size(), BirdMesh::Build(colors).vertices.size());
    int wingR = mesh->FindBone("WingR");
    for (const Vertex& v : mesh->vertices) {
        if (v.bone == wingR) {
            EXPECT_EQ(v.color, red);
        }
    }
    try {
        // A colour needs four numbers. The file name and the path passed here must lead the error,
        // extended by the key: "l.json: /m/wing".
        MeshLibrary::Get("bird", {{"wing", {1, 0}}}, "l.json", "/m");
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "a colour of two numbers was accepted";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("l.json: /m/wing"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Skyvane
