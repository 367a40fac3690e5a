/*
 * Checks which scenery the static batcher merges, when it does so and what the merged meshes
 * contain, by looking at its lists instead of at pixels. The fixture opens no window. Step builds
 * a frame from the scene and passes it to the one batcher, whose memory of how long things stood
 * still carries over between steps. Items then show up either in loose() or inside one of
 * chunks(), and the tests change the scene between steps to see them switch. Expected frame counts
 * and distances come from the batcher's default Settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/gl/GlStaticBatcher.hpp"
#include "engine/scene/SceneManager.hpp"
#include "tests/engine/render/TestRig.hpp"

namespace Skyvane::Engine::Testing {
namespace {

// Scenery seen from a camera at the origin looking along +Z, built into frames as the game builds them.
class GlStaticBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& cam = SceneManager::Instance().Create("Main Camera");
        cam.SetTag("MainCamera");
        // Far enough that an object at z = 800 is inside the clip range, so that in the fog test
        // only the fog can hide it.
        cam.AddComponent<Camera>().farClipPlane = 2000.0f;
        _box = std::make_shared<Mesh>(MeshBuilder::Box());
        _red = Colored({0.9f, 0.1f, 0.1f, 1});
    }

    static std::shared_ptr<Material> Colored(glm::vec4 color) {
        auto m = std::make_shared<Material>();
        m->SetColor(color);
        return m;
    }
    // Without a material or mesh the object gets the shared red one and the box, which makes it a
    // candidate for merging with its neighbours.
    MeshRenderer& Add(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material = nullptr,
                      std::shared_ptr<const Mesh> mesh = nullptr) {
        GameObject& o = SceneManager::Instance().Create(name);
        o.transform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(mesh ? mesh : _box);
        r.SetSharedMaterial(material ? material : _red);
        return r;
    }
    // Builds the frame and hands it to the batcher `times` times (the scene standing still meanwhile).
    void Step(int times = 1) {
        for (int i = 0; i < times; ++i) {
            RenderFrameBuilder::Build(_frame, 540, 960);
            _batcher.Update(_frame);
        }
    }
    // Returns the first chunk whose bounds contain the point, edges included, or null. Chunk order
    // is thus of no concern to the tests.
    const DrawItem* ChunkHolding(glm::vec3 point) const {
        for (const DrawItem* chunk : _batcher.chunks()) {
            const Bounds& b = chunk->bounds;
            if (glm::all(glm::greaterThanEqual(point, b.min)) && glm::all(glm::lessThanEqual(point, b.max))) return chunk;
        }
        return nullptr;
    }

    const int _still = Gl::GlStaticBatcher::Settings{}.stillFrames;
    const float _cell = Gl::GlStaticBatcher::Settings{}.cellSize;
    const float _part = Gl::GlStaticBatcher::Settings{}.partCellSize;
    std::shared_ptr<Mesh> _box;
    std::shared_ptr<Material> _red;
    RenderFrame _frame;
    Gl::GlStaticBatcher _batcher;
};

TEST_F(GlStaticBatcherTest, StillSceneryMergesByCellAndMaterialIntoWorldSpaceMeshes) {
    MeshRenderer& turned = Add("turned", {1, 0, 10});
    turned.transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    turned.transform().SetLocalScale(glm::vec3(2.0f));
    Add("beside it", {4, 0, 12});
    // Two part cells further on, so it lands in another part, but it must remain in the same merge
    // cell for the counts below to hold.
    Add("further on", {4, 0, 12 + 2 * _part});
    Add("next cell", {1, 0, 10 + _cell});
    Add("blue", {-3, 0, 11}, Colored({0.1f, 0.1f, 0.9f, 1}));

    Step(_still);
    EXPECT_TRUE(_batcher.chunks().empty()) << "merged before standing still long enough";
    EXPECT_EQ(_batcher.loose().size(), 5u);

    Step();
    EXPECT_TRUE(_batcher.loose().empty());
    EXPECT_EQ(_batcher.mergedItems(), 5u);
    // Three red boxes share a cell, the fourth is one cell on, and the blue one cannot join the
    // red: five items, three chunks.
    ASSERT_EQ(_batcher.chunks().size(), 3u);
    EXPECT_EQ(_batcher.chunksBaked(), 3);
    const DrawItem* pair = ChunkHolding({4, 0, 12});
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->mesh->triangleCount(), 3 * _box->triangleCount());
    // In two parts, one a cell: the two boxes close together, then the one further on.
    ASSERT_EQ(pair->mesh->parts.size(), 2u);
    const MeshPart& near = pair->mesh->parts[0];
    const MeshPart& far = pair->mesh->parts[1];
    EXPECT_EQ(near.firstIndex, 0u);
    EXPECT_EQ(near.indexCount, 2 * _box->indices.size());
    // Parts follow one another in the index buffer without a gap, so a part can be drawn as one
    // range.
    EXPECT_EQ(far.firstIndex, near.indexCount);
    EXPECT_EQ(far.indexCount, _box->indices.size());
    EXPECT_LT(near.bounds.max.z, 14.0f);
    EXPECT_NEAR(far.bounds.center().z, 12 + 2 * _part, 1e-4f);
    // The vertices are already in world space; any other matrix would move them twice.
    EXPECT_EQ(pair->model, glm::mat4(1.0f));
    EXPECT_EQ(pair->surface.baseColor, glm::vec4(0.9f, 0.1f, 0.1f, 1));
    EXPECT_TRUE(pair->inView);
    // The turned box's corners and face normals are where a draw of its own would put them.
    const glm::mat4 model = turned.transform().localToWorldMatrix();
    for (const Vertex& v : _box->vertices) {
        const glm::vec3 world = glm::vec3(model * glm::vec4(v.position, 1.0f));
        // The plain 3x3 matrix is enough for normals because the scale is uniform; an uneven one
        // would need the inverse transpose.
        const glm::vec3 normal = glm::normalize(glm::mat3(model) * v.normal);
        // Searches the whole merged mesh, since the test assumes nothing about where a box's
        // vertices end up in it.
        const bool found = std::any_of(pair->mesh->vertices.begin(), pair->mesh->vertices.end(), [&](const Vertex& w) {
            return glm::distance(w.position, world) < 1e-4f && glm::dot(w.normal, normal) > 0.9999f && w.color == v.color;
        });
        EXPECT_TRUE(found) << world.x << "," << world.y << "," << world.z;
    }
    Step();
    EXPECT_EQ(_batcher.chunksBaked(), 0) << "baked again with nothing changed";
}

TEST_F(GlStaticBatcherTest, AnItemThatMovesLeavesItsChunkAtOnceAndComesBackOnceStill) {
    Add("stays", {0, 0, 10});
    MeshRenderer& mover = Add("moves", {3, 0, 10});
    Step(_still + 1);
    ASSERT_EQ(_batcher.chunks().size(), 1u);
    // Kept to show that a rebake refills the same Mesh and changes its version, instead of putting
    // a new object in its place.
    const Mesh* chunkMesh = _batcher.chunks()[0]->mesh;
    const uint64_t version = chunkMesh->version();

    mover.transform().SetPosition({3, 1, 10});
    Step();
    ASSERT_EQ(_batcher.loose().size(), 1u);
    EXPECT_EQ(_batcher.loose()[0]->objectId, mover.gameObject().GetInstanceID());
    ASSERT_EQ(_batcher.chunks().size(), 1u);
    EXPECT_EQ(_batcher.chunks()[0]->mesh, chunkMesh);
    EXPECT_NE(chunkMesh->version(), version) << "the chunk still holds the box that left";
    EXPECT_EQ(chunkMesh->triangleCount(), _box->triangleCount());

    // The step that saw the move counts as the first, so _still more complete the _still + 1.
    Step(_still);
    EXPECT_TRUE(_batcher.loose().empty());
    EXPECT_EQ(chunkMesh->triangleCount(), 2 * _box->triangleCount());
    EXPECT_GT(chunkMesh->bounds().max.y, 1.4f) << "baked where it stopped";

    // Leaving needs no waiting time: one step after the renderer is disabled, its triangles are
    // gone.
    mover.SetEnabled(false);
    Step();
    EXPECT_EQ(chunkMesh->triangleCount(), _box->triangleCount());
    // With its last item gone the chunk itself disappears, so chunkMesh is not read after this.
    SceneManager::Instance().Find("stays")->SetActive(false);
    Step();
    EXPECT_TRUE(_batcher.chunks().empty());
}

TEST_F(GlStaticBatcherTest, WhatCannotShareAMergedDrawKeepsItsOwn) {
    auto big = std::make_shared<Mesh>(MeshBuilder::Plane(40, 40, 40, 40));
    auto sheet = std::make_shared<Mesh>(MeshBuilder::Plane(2, 2));
    auto rig = std::make_shared<Mesh>(TestRig());
    struct Case {
        std::string name;
        // The return type is spelled out as a reference here and in the lambdas, so that the
        // caller switches off the object in the scene and not a copy.
        std::function<GameObject&()> make;
    };
    const std::vector<Case> cases = {
        {"casts no shadow", [&]() -> GameObject& {
             MeshRenderer& r = Add("casts no shadow", {0, 0, 10});
             r.castShadows = false;
             return r.gameObject();
         }},
        {"mirrored", [&]() -> GameObject& {
             MeshRenderer& r = Add("mirrored", {0, 0, 10});
             // A negative scale on one axis reverses the winding, so back-face culling would take
             // its front for its back.
             r.transform().SetLocalScale({-1, 1, 1});
             return r.gameObject();
         }},
        {"many triangles", [&]() -> GameObject& { return Add("many triangles", {0, 0, 10}, nullptr, big).gameObject(); }},
        {"open sheet facing up", [&]() -> GameObject& { return Add("open sheet", {0, 0, 10}, nullptr, sheet).gameObject(); }},
        {"skinned", [&]() -> GameObject& {
             GameObject& o = SceneManager::Instance().Create("skinned");
             o.transform().SetPosition({0, 0, 10});
             // Bones shape this mesh, so vertices baked once into world space would not follow its
             // pose.
             o.AddComponent<SkinnedMeshRenderer>().SetMesh(rig);
             return o;
         }},
    };
    for (const Case& c : cases) {
        GameObject& o = c.make();
        // One step more than merging takes, so an item still loose here was turned down and is not
        // merely waiting.
        Step(_still + 2);
        EXPECT_EQ(_batcher.loose().size(), 1u) << c.name;
        EXPECT_TRUE(_batcher.chunks().empty()) << c.name;
        // Takes the object out before the next case, which expects exactly one loose item.
        o.SetActive(false);
    }
}

TEST_F(GlStaticBatcherTest, ChunksOutOfViewStillCastAndSmallPiecesPastTheFogAreHidden) {
    GameObject& settings = SceneManager::Instance().Create("World");
    Environment& env = settings.AddComponent<RenderSettings>().environment;
    env.fog = true;
    env.fogStart = 100.0f;
    env.fogEnd = 300.0f;
    Add("behind", {0, 0, -20});
    // Well beyond fogEnd at 300, yet inside the far plane at 2000.
    Add("past the fog", {0, 0, 800});
    Add("ahead", {0, 0, 20});
    Step(_still + 1);
    ASSERT_EQ(_batcher.chunks().size(), 3u);
    EXPECT_FALSE(ChunkHolding({0, 0, -20})->inView);
    EXPECT_FALSE(ChunkHolding({0, 0, 800})->inView);
    EXPECT_TRUE(ChunkHolding({0, 0, 20})->inView);
    // Being out of view must not stop a chunk from casting, as its shadow can still fall where the
    // camera looks.
    for (const DrawItem* chunk : _batcher.chunks()) EXPECT_TRUE(chunk->castShadows);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
