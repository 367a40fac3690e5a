/*
 * Builds small scenes in code, has RenderFrameBuilder turn them into a RenderFrame and checks what
 * the frame holds: draw items split into opaque and transparent, skin matrices, particles, labels
 * and the sun. The fixture puts a main camera into the shared SceneManager, and tests add objects
 * around it, mostly boxes of one shared mesh. A frame is a snapshot, so after a change to the
 * scene the tests build again before they look. The last test needs no scene and gives its labels
 * straight to the label stacking.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.hpp"
#include "engine/render/HeadText.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "tests/engine/render/TestRig.hpp"

namespace Skyvane::Engine::Testing {
namespace {

class RenderFrameBuilderTest : public ::testing::Test {
protected:
    // The camera keeps its default transform. The tests rely on it standing at the origin and
    // looking along +Z, so an object's z is also its depth.
    void SetUp() override {
        GameObject& cam = SceneManager::Instance().Create("Main Camera");
        cam.SetTag("MainCamera");
        _camera = &cam.AddComponent<Camera>();
        _cube = std::make_shared<Mesh>(MeshBuilder::Box());
    }

    // Without a material the renderer keeps its default one. The returned reference lets a test
    // change the renderer before the frame is built.
    MeshRenderer& Cube(const std::string& name, glm::vec3 position, std::shared_ptr<Material> material = nullptr) {
        GameObject& o = SceneManager::Instance().Create(name);
        o.transform().SetPosition(position);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(_cube);
        if (material) r.SetSharedMaterial(material);
        return r;
    }
    // The view is 540 by 960, so a point straight ahead lands at (270, 480).
    RenderFrame Build() {
        RenderFrame frame;
        RenderFrameBuilder::Build(frame, 540, 960);
        return frame;
    }
    // Draw items carry only an object id, so names are found by comparing it with the instance ids
    // in the scene. The order of the items is kept, which the sorting checks depend on. Items kept
    // only for their shadow are left out unless onlyInView is false.
    static std::vector<std::string> Names(const std::vector<DrawItem>& items, bool onlyInView = true) {
        std::vector<std::string> names;
        for (const DrawItem& item : items) {
            if (onlyInView && !item.inView) continue;
            for (const auto& o : SceneManager::Instance().objects())
                if (o->GetInstanceID() == item.objectId) names.push_back(o->name());
        }
        return names;
    }

    // Not owned: the camera's game object holds the component, so the pointer is good only while
    // that object lives.
    Camera* _camera = nullptr;
    std::shared_ptr<Mesh> _cube;
};

TEST_F(RenderFrameBuilderTest, CameraSeesTheWorldLeftHandedWithXToTheRight) {
    glm::vec3 right = _camera->WorldToScreenPoint({2, 0, 10}, 540, 960);
    glm::vec3 up = _camera->WorldToScreenPoint({0, 2, 10}, 540, 960);
    glm::vec3 centre = _camera->WorldToScreenPoint({0, 0, 10}, 540, 960);
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(right.x, 300.0f);
    // Screen y grows upwards: a point above the view axis lands above the middle row at 480.
    EXPECT_GT(up.y, 510.0f);
    // The z of a screen point is the depth along the view, so it turns negative behind the camera.
    EXPECT_LT(_camera->WorldToScreenPoint({0, 0, -5}, 540, 960).z, 0.0f);
    Ray ray = _camera->ScreenPointToRay(glm::vec2(right), 540, 960);
    // Follows the ray to the plane z = 10 by dividing the remaining z by the direction's z, which
    // works whatever the direction's length. The hit must be the point (2, 0, 10) that was
    // projected above.
    glm::vec3 hit = ray.origin + ray.direction * ((10.0f - ray.origin.z) / ray.direction.z);
    EXPECT_NEAR(hit.x, 2.0f, 1e-3f);
    EXPECT_NEAR(hit.y, 0.0f, 1e-3f);
}

TEST_F(RenderFrameBuilderTest, CullsToTheViewButKeepsShadowCastersAndSkipsHiddenRenderers) {
    Cube("ahead", {0, 0, 10});
    Cube("behind", {0, 0, -10});
    MeshRenderer& noShadow = Cube("behind, no shadow", {0, 0, -20});
    noShadow.castShadows = false;
    Cube("disabled", {0, 0, 12}).SetEnabled(false);
    Cube("inactive", {0, 0, 14}).gameObject().SetActive(false);
    RenderFrame frame = Build();
    EXPECT_TRUE(frame.camera.valid);
    EXPECT_EQ(Names(frame.opaque), std::vector<std::string>{"ahead"});
    // The box behind the camera is still listed, marked as out of view, because its shadow may
    // fall into the picture. The one that casts no shadow is dropped altogether.
    std::vector<std::string> all = Names(frame.opaque, false);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<std::string>{"ahead", "behind"}));
    NullRenderer null;
    null.Render(frame);
    // The frame lists two opaque items, but only the one in view is counted: one box of 6 faces
    // with 2 triangles each gives 12.
    EXPECT_EQ(null.stats().opaqueItems, 1);
    EXPECT_EQ(null.stats().triangles, 12);
}

TEST_F(RenderFrameBuilderTest, SmallThingsPastTheFogsEndAreNotDrawnButBigOnesAre) {
    GameObject& settings = SceneManager::Instance().Create("World");
    // A reference into the live component, so that switching the fog off further down takes effect
    // at the next Build.
    Environment& env = settings.AddComponent<RenderSettings>().environment;
    env.fogStart = 50.0f;
    env.fogEnd = 100.0f;
    // The fog ends at 100. The unit box at 99 begins at 98.5 and is kept, while the one at 102
    // begins at 101.5 and is dropped. The wall at 150 lies wholly past the end too and stays only
    // because of its size.
    Cube("in the fog", {0, 0, 99});
    Cube("past the fog", {0, 0, 102});
    auto wall = std::make_shared<Mesh>(MeshBuilder::Box(glm::vec3(60, 30, 1)));
    GameObject& far = SceneManager::Instance().Create("mountain past the fog");
    far.transform().SetPosition({0, 0, 150});
    far.AddComponent<MeshRenderer>().SetMesh(wall);
    RenderFrame frame = Build();
    std::vector<std::string> seen = Names(frame.opaque);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"in the fog", "mountain past the fog"}));
    env.fog = false;
    EXPECT_EQ(Names(Build().opaque).size(), 3u);
}

TEST_F(RenderFrameBuilderTest, TransparentItemsComeAfterOpaqueSortedBackToFront) {
    auto glass = std::make_shared<Material>();
    glass->SetupTransparent();
    glass->SetColor(glm::vec4(1, 1, 1, 0.5f));
    Cube("near glass", {0, 0, 5}, glass);
    Cube("far glass", {0, 0, 30}, glass);
    Cube("mid glass", {1, 0, 15}, glass);
    Cube("wall", {0, 0, 40});
    // A copy, so that taking its alpha to 0 leaves the three glass boxes as they are.
    auto invisible = std::make_shared<Material>(*glass);
    invisible->SetColor(glm::vec4(1, 1, 1, 0.0f));
    Cube("faded out", {0, 0, 8}, invisible);
    RenderFrame frame = Build();
    // The depths 5, 30 and 15 must come out as 30, 15, 5, since blending needs the farther surface
    // drawn first. The box with alpha 0 appears in neither list.
    EXPECT_EQ(Names(frame.transparent), (std::vector<std::string>{"far glass", "mid glass", "near glass"}));
    EXPECT_EQ(Names(frame.opaque), std::vector<std::string>{"wall"});
    for (const DrawItem& item : frame.transparent) EXPECT_FALSE(item.castShadows);
}

// What the bird view does when it fades a bot: block for colour and surface, the renderer's own material for state.
TEST_F(RenderFrameBuilderTest, BirdOpacitySwitchMovesTheRendererBetweenPassesWithoutTouchingOthers) {
    auto shared = std::make_shared<Material>();
    MeshRenderer& bot = Cube("bot", {0, 0, 10}, shared);
    Cube("player", {0, 0, 12}, shared);  // shares the bot's material, and must stay opaque
    // Splits the change in two: colour and _Surface go into the renderer's property block, blend
    // state and queue into its own material.
    auto setOpacity = [&](float value) {
        MaterialPropertyBlock block;
        bot.GetPropertyBlock(block);
        // The block is read back first, so a colour set by an earlier call survives and only its
        // alpha is replaced. White is the start when there is none yet.
        if (!block.HasColor("_BaseColor")) block.SetColor("_BaseColor", glm::vec4(1));
        glm::vec4 c = block.GetColor("_BaseColor");
        block.SetColor("_BaseColor", glm::vec4(c.r, c.g, c.b, value));
        // Asking for material() gives this renderer a material of its own. Writing to the shared
        // one instead would make the player transparent as well.
        Material& m = bot.material();
        if (value < 1.0f) {
            block.SetFloat("_Surface", 1);
            m.SetOverrideTag("RenderType", "Transparent");
            m.SetInt("_SrcBlend", 5);
            m.SetInt("_DstBlend", 10);
            m.SetInt("_ZWrite", 0);
            m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
            m.SetRenderQueue(3000);
            m.SetShaderPassEnabled("ShadowCaster", false);
        } else {
            // Going back to opaque resets only the surface, the tag and the queue. The blend
            // factors and the disabled shadow pass are left alone, and the checks after the second
            // build expect exactly that.
            block.SetFloat("_Surface", 0);
            m.SetOverrideTag("RenderType", "");
            m.SetRenderQueue(2000);
        }
        bot.SetPropertyBlock(block);
    };

    setOpacity(0.6f);
    RenderFrame frame = Build();
    ASSERT_EQ(Names(frame.transparent), std::vector<std::string>{"bot"});
    // Refers into frame, so it must not be used once frame is assigned again below.
    const SurfaceState& s = frame.transparent[0].surface;
    EXPECT_EQ(s.baseColor, glm::vec4(1, 1, 1, 0.6f));
    EXPECT_EQ(s.srcBlend, BlendMode::SrcAlpha);
    EXPECT_EQ(s.dstBlend, BlendMode::OneMinusSrcAlpha);
    EXPECT_FALSE(s.zWrite);
    EXPECT_FALSE(frame.transparent[0].castShadows);
    EXPECT_EQ(Names(frame.opaque), std::vector<std::string>{"player"});
    EXPECT_TRUE(frame.opaque[0].castShadows);

    setOpacity(1.0f);
    frame = Build();
    EXPECT_TRUE(frame.transparent.empty());
    EXPECT_EQ(Names(frame.opaque), (std::vector<std::string>{"bot", "player"}));
    const DrawItem& botItem = frame.opaque[Names(frame.opaque)[0] == "bot" ? 0 : 1];
    EXPECT_EQ(botItem.surface.renderQueue, 2000);
    EXPECT_EQ(botItem.surface.srcBlend, BlendMode::SrcAlpha);   // blending stays as it was
    EXPECT_FALSE(botItem.castShadows);                           // and so does the switched-off shadow pass
    // The shared material still has its first queue and blend factor, so both calls wrote only to
    // the bot's own copy.
    EXPECT_EQ(shared->renderQueue(), 2000);
    EXPECT_EQ(shared->GetInt("_SrcBlend"), 1);
}

TEST_F(RenderFrameBuilderTest, SkinnedMeshCreatesItsBonesAndBendsOnlyTheMovedPart) {
    auto rig = std::make_shared<Mesh>(TestRig());
    GameObject& o = SceneManager::Instance().Create("Rig");
    o.transform().SetPosition({1, 2, 10});
    auto& r = o.AddComponent<SkinnedMeshRenderer>();
    r.SetMesh(rig);
    Transform* arm = r.FindBone("ArmR");
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->parent(), r.FindBone("Body"));
    EXPECT_EQ(r.FindBone("HandR")->parent(), arm);
    EXPECT_EQ(r.FindBone("Nope"), nullptr);

    // A vertex's matrix sits at the item's skinOffset plus the vertex's bone index. The result is
    // in world space. It reads the first opaque item, so the rig must be the only one in the
    // scene.
    auto skinned = [&](const RenderFrame& f, const Vertex& v) {
        return glm::vec3(f.skinMatrices[static_cast<size_t>(f.opaque[0].skinOffset) + v.bone] * glm::vec4(v.position, 1.0f));
    };
    RenderFrame rest = Build();
    ASSERT_EQ(rest.opaque.size(), 1u);
    // With no bone moved, each skin matrix must come down to the object's own translation,
    // whichever bone a vertex hangs on.
    for (const Vertex& v : rig->vertices) {
        glm::vec3 p = skinned(rest, v);
        ASSERT_NEAR(glm::distance(p, v.position + glm::vec3(1, 2, 10)), 0.0f, 1e-5f);
    }

    // Raise the right arm 90 degrees about the forward axis: its hand goes up, the left arm stays.
    arm->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    RenderFrame flapped = Build();
    int right = rig->FindBone("HandR"), left = rig->FindBone("HandL");
    for (const Vertex& v : rig->vertices) {
        // Taking off the object's position brings the point back into the rig's own space, where
        // the bone positions are given.
        glm::vec3 p = skinned(flapped, v) - glm::vec3(1, 2, 10);
        // The hand box spans x 0.5 to 0.86 and y 0.08 to 0.12, and the arm turns about (0.16,
        // 0.1). A quarter turn makes the distance along x, 0.34 to 0.70, a height: y becomes 0.44
        // to 0.80, and x stays within 0.02 of 0.16. Only the arm was turned, so this also shows
        // that the hand follows its parent.
        if (v.bone == right) {
            ASSERT_GT(p.y, 0.4f);
            ASSERT_LT(std::abs(p.x - 0.16f), 0.12f);
        }
        if (v.bone == left) {
            ASSERT_NEAR(glm::distance(p, v.position), 0.0f, 1e-5f);
        }
    }
}

TEST_F(RenderFrameBuilderTest, ParticleBurstEmitsFallsAndDies) {
    GameObject& o = SceneManager::Instance().Create("Sparks");
    o.transform().SetPosition({0, 5, 10});
    auto& p = o.AddComponent<ParticleBurst>();
    // With speed, radius, drag and the random part of the lifetime at zero, all 20 particles fall
    // alike, so checking the first one is enough.
    p.burst = 20;
    p.lifetime = 1.0f;
    p.lifetimeRandom = 0.0f;
    p.speed = 0.0f;
    p.radius = 0.0f;
    p.drag = 0.0f;
    p.gravity = {0, -10, 0};
    EXPECT_FALSE(p.isPlaying());
    p.Play();
    EXPECT_EQ(p.particleCount(), 20);
    p.Simulate(0.5f);
    // One step updates the velocity first and moves with the new value: -10 * 0.5 gives -5, and 5
    // - 5 * 0.5 gives 2.5. Moving before the update would leave the particle at 5.
    EXPECT_NEAR(p.particles()[0].position.y, 5.0f - 10.0f * 0.5f * 0.5f, 1e-4f);
    // Half of the lifetime of 1 has passed, so the size is midway between start and end.
    EXPECT_FLOAT_EQ(p.SizeOf(p.particles()[0]), (p.startSize + p.endSize) * 0.5f);
    RenderFrame frame = Build();
    ASSERT_EQ(frame.particles.size(), 1u);
    EXPECT_EQ(frame.particles[0].quads.size(), 20u);
    // The age is now 1.1, past the lifetime of 1. With nothing left alive and no loop, the system
    // stops by itself.
    p.Simulate(0.6f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());

    // A looping emitter keeps a steady stream up to its cap.
    p.loop = true;
    // Without a burst, only the rate feeds the emitter.
    p.burst = 0;
    p.rate = 50.0f;
    p.maxParticles = 30;
    p.Play();
    // Twenty steps of 0.05 make one second, in which a rate of 50 would emit 50 particles; the cap
    // holds the count at 30.
    for (int i = 0; i < 20; ++i) p.Simulate(0.05f);
    EXPECT_EQ(p.particleCount(), 30);
    EXPECT_TRUE(p.isEmitting());
    p.Stop(true);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(RenderFrameBuilderTest, HeadTextsAreProjectedAndOnlyShownWhenActiveAndInFront) {
    auto label = [](const std::string& name, glm::vec3 position, const std::string& text) -> HeadText& {
        GameObject& o = SceneManager::Instance().Create(name);
        o.transform().SetPosition(position);
        auto& h = o.AddComponent<HeadText>();
        h.SetText(text);
        return h;
    };
    label("front", {0, 0, 10}, "2");
    label("far", {0, 0, 50}, "3");
    label("behind", {0, 0, -10}, "4");
    label("empty", {0, 0, 10}, "");
    label("hidden", {0, 0, 10}, "5").gameObject().SetActive(false);
    UiDrawList ui;
    // The frame keeps a pointer to this list rather than a copy, as the last check shows, so the
    // list has to outlive the frame.
    ui.commands.push_back({0, 0, 6});
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, 540, 960, &ui);
    // Of the five labels only those at depth 50 and 10 are left.
    ASSERT_EQ(frame.labels.size(), 2u);
    EXPECT_EQ(frame.labels[0].text, "3");   // far first, the near one drawn over it
    EXPECT_EQ(frame.labels[1].text, "2");
    EXPECT_NEAR(frame.labels[1].screenPosition.x, 270.0f, 1e-3f);
    EXPECT_NEAR(frame.labels[1].fontSize, 48.0f * 0.5f, 1e-4f);
    EXPECT_EQ(frame.ui, &ui);
}

TEST_F(RenderFrameBuilderTest, SunAndMissingCamera) {
    GameObject& sun = SceneManager::Instance().Create("Sun");
    sun.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    auto& light = sun.AddComponent<Light>();
    light.color = {1, 0.5f, 0.25f, 1};
    light.intensity = 2.0f;
    RenderFrame frame = Build();
    EXPECT_NEAR(frame.sun.direction.y, -1.0f, 1e-5f);   // +Z turned 90 degrees about +X points down
    // The light's colour is multiplied by its intensity: (1, 0.5, 0.25) times 2 gives (2, 1, 0.5).
    // Alpha is dropped.
    EXPECT_EQ(frame.sun.color, glm::vec3(2, 1, 0.5f));

    // With its only camera inactive, the scene gives a frame marked as having no valid camera. It
    // lists no opaque items, although the box would be straight ahead.
    _camera->gameObject().SetActive(false);
    Cube("ahead", {0, 0, 10});
    frame = Build();
    EXPECT_FALSE(frame.camera.valid);
    EXPECT_TRUE(frame.opaque.empty());
}

// Labels of objects close together on the screen are stacked so none covers another; labels with room between
// them stay where their objects are.
TEST(RenderFrameBuilderLabels, OverlappingLabelsAreStackedAndOthersStay) {
    auto label = [](const char* text, glm::vec2 at, float depth) { return WorldLabel{text, at, depth, 40.0f, glm::vec4(1), glm::vec4(0)}; };
    std::vector<WorldLabel> labels = {label("2nd", {500, 600}, 12), label("1st", {505, 610}, 10), label("3th", {498, 605}, 11),
                                      label("far", {900, 600}, 20)};
    RenderFrameBuilder::SeparateLabels(labels);
    ASSERT_EQ(labels.size(), 4u);
    // Looks labels up by text, so the checks do not depend on the order SeparateLabels leaves them
    // in. A missing text is recorded as a failure and the test goes on.
    auto find = [&](const std::string& text) {
        for (const WorldLabel& l : labels)
            if (l.text == text) return l.screenPosition;
        ADD_FAILURE() << text;
        return glm::vec2(0);
    };
    // The least distance between stacked labels is 1.15 times the font size, here 46. The three
    // start at y 600, 605 and 610, so with the lowest fixed at 600 the others must reach at least
    // 646 and 692.
    const float line = 1.15f * 40.0f;
    const float ys[3] = {find("1st").y, find("2nd").y, find("3th").y};
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) EXPECT_GE(std::fabs(ys[i] - ys[j]), line - 1e-3f) << i << " and " << j;
    EXPECT_FLOAT_EQ(*std::min_element(ys, ys + 3), 600.0f);  // the lowest keeps its place
    EXPECT_EQ(find("far"), glm::vec2(900, 600));
    for (const char* text : {"1st", "2nd", "3th"}) EXPECT_NEAR(find(text).x, 500.0f, 5.0f) << text;  // only lifted

    // An object just in front of the camera projects far off the screen, where adding a line to a float
    // changes nothing: its labels are left as they are instead of being lifted for ever.
    std::vector<WorldLabel> far = {label("1st", {3e9f, 3e9f}, 0.2f), label("2nd", {3e9f, 3e9f}, 0.3f),
                                   label("3th", {std::nanf(""), 0.0f}, 0.4f), label("4th", {std::nanf(""), 0.0f}, 0.5f)};
    // Near 3e9 neighbouring floats are 256 apart, so adding 46 rounds back to the same value, and
    // every comparison of NaN by order is false. The call has to return all the same, with no
    // label lost.
    RenderFrameBuilder::SeparateLabels(far);
    EXPECT_EQ(far.size(), 4u);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
