/*
 * Renders a small known scene through the real GL renderer and judges the result by the pixels and
 * draw statistics it reads back. One platform object serves the whole suite, and the tests are
 * skipped where no display is available. A typical test fills the singleton scene with BuildScene,
 * turns it into a RenderFrame with RenderFrameBuilder::Build, calls Render and then samples
 * ReadPixels through WorldPixel or PixelAt. That order matters, since WorldPixel projects through
 * the camera BuildScene stored. Tests that need special options make a renderer of their own
 * beside the platform's.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <glm/geometric.hpp>
#include <set>

#include "TestDisplay.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/HeadText.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "tests/engine/render/TestRig.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/render/gl/GlMeshLayout.hpp"
#include "engine/render/gl/GlProgram.hpp"
#include "engine/render/gl/GlShaderSources.hpp"
#include "engine/render/gl/GlStaticBatcher.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiTextures.hpp"

namespace Skyvane::Engine::Testing {
namespace {

struct Rgb {
    int r, g, b;
    // Weighted brightness on the same 0 to 255 scale, since the weights add up to 1: the colour
    // 230, 26, 204 gives 69 + 15.34 + 22.44, about 107.
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// Test bodies may use _platform without a null check, because SetUp skips them when it is null.
class GlRendererTest : public ::testing::Test {
protected:
    // Without a display _platform stays null, which SetUp turns into a skip instead of a failure.
    static void SetUpTestSuite() {
        if (!TestDisplay::Available()) return;
        SdlPlatformOptions options;
        options.title = "Skyvane render test";
        options.vsync = false;
        _platform = new SdlPlatform(options);
    }
    // Also correct after a run without a display, as deleting a null pointer does nothing.
    static void TearDownTestSuite() {
        delete _platform;
        _platform = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP inside SetUp keeps the test body from running at all.
        if (!_platform) GTEST_SKIP() << "GL tests skipped: " << TestDisplay::Reason();
    }

    // Makes a new Material on each call, so two objects of the same colour still do not share one.
    // The mesh may be shared between calls. The returned reference lets a test go on to turn or
    // scale the object.
    static MeshRenderer& Add(const std::string& name, std::shared_ptr<const Mesh> mesh, glm::vec3 position, glm::vec4 color,
                             bool transparent = false, bool unlit = false) {
        GameObject& o = SceneManager::Instance().Create(name);
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<MeshRenderer>();
        r.SetMesh(std::move(mesh));
        auto m = std::make_shared<Material>(unlit ? Shader::Unlit : Shader::Lit);
        // Transparency follows the flag, not the alpha in color: a caller that wants a see-through
        // object has to pass both.
        if (transparent) m->SetupTransparent();
        m->SetColor(color);
        r.SetSharedMaterial(m);
        return r;
    }

    // The test scene: ground, a floating red box with its shadow, a translucent box that must cast none,
    // a skinned figure, sparks, a quad facing the camera and one facing away.
    void BuildScene() {
        GameObject& sun = SceneManager::Instance().Create("Sun");
        // With this direction a shadow lands as far along +X as its caster is high. The red box at
        // (0, 3, 0) shades (3, 0, 0); the ghost box at (-6, 3, 4) would shade (-3, 0, 4). The
        // tests sample exactly these points, so moving the sun or a box means moving the points as
        // well.
        sun.transform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(1, -1, 0))));
        sun.AddComponent<Light>().shadowStrength = 0.8f;
        GameObject& cam = SceneManager::Instance().Create("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 9, -14});
        cam.transform().LookAt({0, 1, 4});
        // Points at a component owned by the scene, so it is good only while that object lives.
        // WorldPixel must not be called before this line has run.
        _camera = &cam.AddComponent<Camera>();

        Add("Ground", std::make_shared<Mesh>(MeshBuilder::Plane(60, 60, 4, 4)), {0, 0, 0}, {0.45f, 0.72f, 0.35f, 1});
        Add("Red box", std::make_shared<Mesh>(MeshBuilder::Box()), {0, 3, 0}, {0.9f, 0.1f, 0.1f, 1});
        Add("Ghost box", std::make_shared<Mesh>(MeshBuilder::Box()), {-6, 3, 4}, {1, 1, 1, 0.5f}, true);

        Mesh quad;
        // Front towards -Z, the camera's side.
        quad.AddQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, glm::vec4(1));
        quad.MarkChanged();
        // The culling check means nothing if the quad faces +Z, so the winding is verified first.
        // An ASSERT returns from the enclosing function, which is why BuildScene has to return
        // void.
        ASSERT_LT(quad.vertices[0].normal.z, 0.0f);
        // Both quads share this mesh, colour and height, so what differs on screen comes from the
        // side they turn to the camera.
        auto front = std::make_shared<Mesh>(quad);
        Add("Facing", front, {-1.2f, 7.5f, -9}, {1, 0, 1, 1}, false, true);
        GameObject& away = Add("Away", front, {1.2f, 7.5f, -9}, {1, 0, 1, 1}, false, true).gameObject();
        // Half a turn about Y sends the front from -Z to +Z, which leaves only the back for the
        // camera at z = -14.
        away.transform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 1, 0)));

        GameObject& rig = SceneManager::Instance().Create("Rig");
        rig.transform().SetPosition({-3, 4, -2});
        rig.AddComponent<SkinnedMeshRenderer>().SetMesh(std::make_shared<Mesh>(Testing::TestRig()));
        GameObject& label = SceneManager::Instance().Create("Place");
        label.transform().SetPosition({0, 5, 0});
        auto& text = label.AddComponent<HeadText>();
        text.SetText("2nd");
        text.color = {1, 1, 0, 1};
        text.fontSize = 96;
        GameObject& sparks = SceneManager::Instance().Create("Sparks");
        sparks.transform().SetPosition({3, 5, 6});
        auto& p = sparks.AddComponent<ParticleBurst>();
        p.burst = 150;
        p.Play();
        // Advances the burst so that its particles are under way when the frame is built. The step
        // must be short enough for them to be alive still, because a test counts all 150.
        p.Simulate(0.2f);
    }

    // A solid quad, and a textured quad whose picture is red | blue over green | yellow rows.
    void BuildUi(UiDrawList& ui, int w, int h) {
        // Appends one quad given by its bottom-left and top-right corners, with y growing upwards.
        // The two upper corners get v = 0, which puts the first row of a picture at the top. Both
        // offsets are taken before anything is appended: the second quad gets base 4 and first 6.
        auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 color, int texture) {
            uint32_t base = static_cast<uint32_t>(ui.vertices.size());
            ui.vertices.push_back({{lo.x, hi.y}, {0, 0}, color});
            ui.vertices.push_back({{hi.x, hi.y}, {1, 0}, color});
            ui.vertices.push_back({{hi.x, lo.y}, {1, 1}, color});
            ui.vertices.push_back({{lo.x, lo.y}, {0, 1}, color});
            uint32_t first = static_cast<uint32_t>(ui.indices.size());
            ui.indices.insert(ui.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            ui.commands.push_back({texture, first, 6});
        };
        // Heights count from the bottom, so h - 110 to h - 10 is the band 10 to 110 pixels below
        // the top edge, and pixel (60, 60) lies in the middle of the quad.
        quad({10, h - 110.0f}, {110, h - 10.0f}, {0.9f, 0.1f, 0.8f, 1}, UiTextures::White);
        int picture = UiTextures::Create("test-quadrants", 2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 0, 255});
        quad({w - 210.0f, h - 210.0f}, {w - 10.0f, h - 10.0f}, glm::vec4(1), picture);
    }

    // Rows run from the top, four bytes a pixel: at a width of 100, x = 3 in row 2 starts at byte
    // (2 * 100 + 3) * 4 = 812. The caller must keep x and yFromTop inside the picture.
    Rgb PixelAt(const std::vector<uint8_t>& pixels, int x, int yFromTop) const {
        const int w = _platform->width();
        size_t i = (static_cast<size_t>(yFromTop) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Screen points count y from the bottom and the pixel rows from the top, hence the flip: at a
    // height of 960, y = 100 is row 859. The pixel shows whatever is nearest to the camera there,
    // so choose world points that nothing stands in front of.
    Rgb WorldPixel(const std::vector<uint8_t>& pixels, glm::vec3 world) const {
        glm::vec3 s = _camera->WorldToScreenPoint(world, static_cast<float>(_platform->width()), static_cast<float>(_platform->height()));
        return PixelAt(pixels, static_cast<int>(s.x), _platform->height() - 1 - static_cast<int>(s.y));
    }

    static inline SdlPlatform* _platform = nullptr;
    Camera* _camera = nullptr;
};

TEST_F(GlRendererTest, EveryShaderCompilesAndABrokenOneThrowsWithTheLog) {
    // Compares names and order, so adding, removing or reordering a program means updating this
    // list.
    EXPECT_EQ(_platform->glRenderer().programNames(),
              (std::vector<std::string>{"Lit", "ShadowCaster", "Sky", "Particles", "Ui", "Upscale"}));
    for (const Gl::ShaderSource& s : Gl::GlShaderSources::All()) EXPECT_NO_THROW(Gl::GlProgram(s.name, s.vertex, s.fragment)) << s.name;
    try {
        // The fragment source is one that compiles, so the error has to come from the vertex
        // stage, as the message check below demands.
        Gl::GlProgram broken("Broken", "#version 300 es\nvoid main() { gl_Position = vec4(undefinedThing); }",
                             Gl::GlShaderSources::Ui().fragment);
        FAIL() << "a broken shader compiled";
    } catch (const Gl::GlError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("\"Broken\" (vertex) does not compile"), std::string::npos) << message;
        // The driver's own words must survive into the exception; the undefined name can reach the
        // message only through the compile log.
        EXPECT_NE(message.find("undefinedThing"), std::string::npos) << "no compiler log in: " << message;
    }
}

TEST_F(GlRendererTest, DrawsSkyLitSceneShadowsAndUi) {
    BuildScene();
    const int w = _platform->width(), h = _platform->height();
    UiDrawList ui;
    BuildUi(ui, w, h);
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, w, h, &ui);
    _platform->glRenderer().Render(frame);
    EXPECT_EQ(Gl::TakeErrors(), "");
    std::vector<uint8_t> pixels = _platform->ReadPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(w * h * 4));

    // Sky at the top: blue over green over red, bright.
    Rgb sky = PixelAt(pixels, w / 2, 2);
    EXPECT_GT(sky.b, sky.g) << sky.r << "," << sky.g << "," << sky.b;
    EXPECT_GT(sky.g, sky.r);
    EXPECT_GT(sky.b, 150);

    // The lit red box.
    Rgb box = WorldPixel(pixels, {0, 3, -0.5f});
    // A ratio leaves room for lighting to change the brightness. The base colour has nine times as
    // much red as green.
    EXPECT_GT(box.r, 2 * box.g) << box.r << "," << box.g << "," << box.b;

    // Its shadow on the ground, and no shadow from the translucent box.
    Rgb lit = WorldPixel(pixels, {-3, 0, 0});
    Rgb shadowed = WorldPixel(pixels, {3, 0, 0});
    Rgb underGhost = WorldPixel(pixels, {-3, 0, 4});
    EXPECT_GT(lit.g, lit.r);   // grass
    EXPECT_LT(shadowed.luminance(), 0.75f * lit.luminance());
    EXPECT_GT(underGhost.luminance(), 0.9f * lit.luminance());

    // Back faces are culled: the quad turned away from the camera is not drawn.
    Rgb facing = WorldPixel(pixels, {-1.2f, 7.5f, -9});
    Rgb away = WorldPixel(pixels, {1.2f, 7.5f, -9});
    // Unlit magenta has to reach the screen unchanged, so exact values are compared here, unlike
    // for the lit surfaces.
    EXPECT_EQ(facing.r, 255);
    EXPECT_EQ(facing.g, 0);
    EXPECT_EQ(facing.b, 255);
    EXPECT_FALSE(away.r > 240 && away.g < 20 && away.b > 240);

    // The UI: a solid quad top-left, the picture top-right with its first row at the top.
    Rgb solid = PixelAt(pixels, 60, 60);
    // 0.9, 0.1 and 0.8 times 255 are 229.5, 25.5 and 204; the tolerance of 2 absorbs rounding.
    EXPECT_NEAR(solid.r, 230, 2);
    EXPECT_NEAR(solid.g, 26, 2);
    EXPECT_NEAR(solid.b, 204, 2);
    // The picture covers x from w - 210 to w - 10 and rows 10 to 210. Column w - 160 in row 60 is
    // a quarter of the way in both directions, the centre of the red texel; w - 60 in row 160 is
    // three quarters, the centre of the yellow one. At texel centres filtering does not blend in
    // the neighbours.
    Rgb topLeftOfPicture = PixelAt(pixels, w - 160, 60), bottomRightOfPicture = PixelAt(pixels, w - 60, 160);
    EXPECT_GT(topLeftOfPicture.r, 200);
    EXPECT_LT(topLeftOfPicture.b, 60);
    EXPECT_GT(bottomRightOfPicture.r, 200);
    EXPECT_GT(bottomRightOfPicture.g, 200);
    EXPECT_LT(bottomRightOfPicture.b, 60);

    // The head text floats over the box, yellow with a dark outline.
    glm::vec3 at = _camera->WorldToScreenPoint({0, 5, 0}, static_cast<float>(w), static_cast<float>(h));
    // Counts over a window of 121 by 61 pixels around the label's anchor instead of testing single
    // pixels, since where the strokes fall depends on the glyphs. Each comparison adds 0 or 1.
    int yellow = 0, dark = 0;
    for (int dy = -30; dy <= 30; ++dy)
        for (int dx = -60; dx <= 60; ++dx) {
            Rgb p = PixelAt(pixels, static_cast<int>(at.x) + dx, h - 1 - static_cast<int>(at.y) + dy);
            yellow += p.r > 220 && p.g > 220 && p.b < 60;
            dark += p.luminance() < 70;
        }
    EXPECT_GT(yellow, 100);
    EXPECT_GT(dark, 50);
    EXPECT_EQ(_platform->glRenderer().stats().labels, 1);

    std::set<int> colours;
    // Keeps the top three bits of each channel, which sorts pixels into at most 512 coarse
    // colours: 230, 26, 204 becomes 7, 0, 6 and so 454. Small shading differences mostly fall
    // together, so twelve different values mean a picture with real variety.
    for (size_t i = 0; i < pixels.size(); i += 4) colours.insert((pixels[i] >> 5) << 6 | (pixels[i + 1] >> 5) << 3 | (pixels[i + 2] >> 5));
    EXPECT_GE(colours.size(), 12u);

    const RenderStats& stats = _platform->glRenderer().stats();
    EXPECT_GT(stats.shadowDrawCalls, 0);
    EXPECT_LT(stats.drawCalls, 100);
    EXPECT_EQ(stats.particles, 150);
    // The ghost box is the one mesh set up as transparent; sparks and label are counted apart.
    EXPECT_EQ(stats.transparentItems, 1);

    const char* dir = std::getenv("SKYVANE_SCREENSHOT_DIR");
    std::filesystem::path path = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) /
                                 "skyvane-render-test.png";
    ASSERT_TRUE(_platform->SaveScreenshot(path.string()));
    int pw = 0, ph = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, so its first byte is comparable
    // with the first byte of ReadPixels.
    unsigned char* png = stbi_load(path.string().c_str(), &pw, &ph, &channels, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h);
    // The first byte is the red of the top-left pixel.
    EXPECT_EQ(png[0], pixels[0]);
    stbi_image_free(png);
    std::printf("screenshot: %s\n", path.string().c_str());
}

TEST_F(GlRendererTest, ShadowsOffAndAScaledSceneStillDrawTheSameWorld) {
    BuildScene();
    Gl::GlRenderer::Options options;
    options.shadows = false;
    options.renderScale = 0.5f;
    // A renderer of its own, because the platform's was made with other options. Statistics must
    // then be read from this one.
    Gl::GlRenderer renderer(options);
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
    renderer.Render(frame);
    EXPECT_EQ(Gl::TakeErrors(), "");
    EXPECT_EQ(renderer.stats().shadowDrawCalls, 0);
    std::vector<uint8_t> pixels = _platform->ReadPixels();
    // The same two points as in the shadow test, now expected to match within a tenth: with
    // shadows off, the red box must not darken (3, 0, 0).
    Rgb lit = WorldPixel(pixels, {-3, 0, 0}), unshadowed = WorldPixel(pixels, {3, 0, 0});
    EXPECT_NEAR(unshadowed.luminance(), lit.luminance(), 0.1f * lit.luminance());
    Rgb box = WorldPixel(pixels, {0, 3, -0.5f});
    EXPECT_GT(box.r, 2 * box.g);
    EXPECT_GT(PixelAt(pixels, _platform->width() / 2, 2).b, 150);
}

TEST_F(GlRendererTest, AMovingCasterLeavesNoShadowBehindAndAStoppedOneJoinsTheStaticLayer) {
    BuildScene();
    // A fresh renderer has no static shadow layer yet, so the first frame has to draw it, and the
    // counts below do not depend on earlier tests.
    Gl::GlRenderer renderer;
    Transform& box = SceneManager::Instance().Find("Red box")->transform();
    RenderFrame frame;
    // Rebuilds the frame each time, so that a new box position reaches the renderer. One call is
    // one frame, and the static layer's state carries over from call to call.
    auto render = [&] {
        RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
        renderer.Render(frame);
        EXPECT_EQ(Gl::TakeErrors(), "");
        return _platform->ReadPixels();
    };
    // The sun shines along (1, -1, 0): a box at height 3 shadows the ground 3 m further along x.
    auto shade = [&](const std::vector<uint8_t>& pixels, glm::vec3 ground) {
        return WorldPixel(pixels, ground).luminance() / WorldPixel(pixels, {-8, 0, -4}).luminance();
    };
    std::vector<uint8_t> pixels = render();
    EXPECT_EQ(renderer.stats().staticShadowRedrawn, 1);
    EXPECT_LT(shade(pixels, {3, 0, 0}), 0.75f);

    box.SetPosition({-6, 3, 0});   // starts moving: it leaves the static layer
    pixels = render();
    // The old shadow at x = 3 must be gone, and the new one lies at -6 + 3 = -3.
    EXPECT_GT(shade(pixels, {3, 0, 0}), 0.9f);
    EXPECT_LT(shade(pixels, {-3, 0, 0}), 0.75f);

    // The ghost box stands at this same place but casts nothing, so the shadow found at (-3, 0, 4)
    // is the red box's.
    box.SetPosition({-6, 3, 4});   // moves on: drawn over the static layer, restored where it was
    pixels = render();
    EXPECT_EQ(renderer.stats().staticShadowRedrawn, 0);
    EXPECT_GT(shade(pixels, {-3, 0, 0}), 0.9f);
    EXPECT_LT(shade(pixels, {-3, 0, 4}), 0.75f);

    pixels = render();              // stays put: back into the static layer, once
    EXPECT_EQ(renderer.stats().staticShadowRedrawn, 1);
    EXPECT_LT(shade(pixels, {-3, 0, 4}), 0.75f);
    pixels = render();
    EXPECT_EQ(renderer.stats().staticShadowRedrawn, 0);
    EXPECT_LT(shade(pixels, {-3, 0, 4}), 0.75f);
    EXPECT_GT(shade(pixels, {-3, 0, 0}), 0.9f);
}

TEST_F(GlRendererTest, HandingTheSceneOverInPartsDrawsTheSamePicture) {
    BuildScene();
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
    std::vector<uint8_t> pictures[2];
    // The loop value is both the option and the slot in pictures, so it has to stay 0 and 1.
    for (int flushTriangles : {0, 1}) {
        Gl::GlRenderer::Options options;
        options.flushTriangles = flushTriangles;
        Gl::GlRenderer renderer(options);
        renderer.Render(frame);
        EXPECT_EQ(Gl::TakeErrors(), "");
        pictures[flushTriangles] = _platform->ReadPixels();
    }
    // Byte for byte, with no tolerance: the frame is built once and shared, so the way it is
    // handed over is the only difference.
    EXPECT_TRUE(pictures[0] == pictures[1]);
}

TEST_F(GlRendererTest, ManyCopiesOfOneMeshAreDrawnTogether) {
    BuildScene();
    auto tree = std::make_shared<Mesh>(MeshBuilder::Tree(3.0f, true));
    // Rows of 20, two units apart: tree 45 stands at x = 5 * 2 - 20 = -10, z = 2 * 2 = 4. Add
    // gives each tree its own Material, so drawing them together cannot depend on a shared
    // material pointer.
    for (int i = 0; i < 300; ++i) Add("Tree", tree, {static_cast<float>(i % 20) * 2.0f - 20.0f, 0, static_cast<float>(i / 20) * 2.0f}, glm::vec4(1));
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
    _platform->glRenderer().Render(frame);
    const RenderStats& stats = _platform->glRenderer().stats();
    EXPECT_GT(stats.opaqueItems, 100);
    EXPECT_LT(stats.drawCalls, 25);
    // Joining draws must not shrink this figure: triangles are counted for each copy, not once for
    // the shared mesh.
    EXPECT_GT(stats.triangles, 300 * static_cast<int>(tree->triangleCount()));
}

TEST_F(GlRendererTest, StillSceneryMergedIntoFewMeshesLooksAsDrawnOneByOne) {
    BuildScene();
    // A wood of two kinds of tree, and rocks, in two colours, spread over several cells of the merge grid.
    auto pine = std::make_shared<Mesh>(MeshBuilder::Tree(3.0f, true, 1));
    auto oak = std::make_shared<Mesh>(MeshBuilder::Tree(2.5f, false, 2));
    auto rock = std::make_shared<Mesh>(MeshBuilder::Rock(0.8f, 3));
    for (int i = 0; i < 120; ++i) {
        // Twelve to a row: for i = 25, x = 1 * 6 - 33 = -27 and z = 2 * 9 + 8 = 26, with the oak
        // mesh in white.
        const glm::vec3 at(static_cast<float>(i % 12) * 6.0f - 33.0f, 0, static_cast<float>(i / 12) * 9.0f + 8.0f);
        MeshRenderer& r = Add("Scenery", i % 3 == 0 ? pine : i % 3 == 1 ? oak : rock, at, i % 2 ? glm::vec4(1) : glm::vec4(0.8f, 0.9f, 1, 1));
        r.transform().SetRotation(glm::angleAxis(static_cast<float>(i) * 0.7f, glm::vec3(0, 1, 0)));
        r.transform().SetLocalScale(glm::vec3(1.0f + 0.05f * static_cast<float>(i % 5)));
    }
    RenderFrame frame;
    std::vector<uint8_t> pictures[2];
    RenderStats stats[2];
    for (bool merge : {false, true}) {
        Gl::GlRenderer::Options options;
        options.mergeStillScenery = merge;
        Gl::GlRenderer renderer(options);
        // Merging happens on frame stillFrames + 1. The one after it shows the settled state, in
        // which nothing may be baked again.
        for (int i = 0; i < Gl::GlStaticBatcher::Settings{}.stillFrames + 2; ++i) {
            RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
            renderer.Render(frame);
        }
        EXPECT_EQ(Gl::TakeErrors(), "");
        pictures[merge] = _platform->ReadPixels();
        stats[merge] = renderer.stats();
    }
    EXPECT_EQ(stats[0].mergedItems, 0);
    // More than the 120 pieces added here, so something from BuildScene has to merge as well.
    EXPECT_GT(stats[1].mergedItems, 120);
    // Culled in parts, the merged wood draws about what its trees drawn one by one would.
    EXPECT_LT(stats[1].triangles, stats[0].triangles * 5 / 4) << stats[1].triangles << " vs " << stats[0].triangles;
    std::printf("draws %d / %d, triangles %d / %d (one by one / merged)\n", stats[0].drawCalls, stats[1].drawCalls, stats[0].triangles, stats[1].triangles);
    EXPECT_EQ(stats[1].stillSceneryBaked, 0) << "baked again although nothing moved";
    // The same picture but for a few pixels where coincident faces meet in another order.
    size_t differing = 0;
    // Counts a pixel once, at its first colour channel that is off by more than 12; alpha is
    // ignored. The limit is one pixel in 500.
    for (size_t i = 0; i < pictures[0].size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(pictures[0][i + c] - pictures[1][i + c]) > 12) {
                ++differing;
                break;
            }
    EXPECT_LT(differing, pictures[0].size() / 4 / 500) << differing << " pixels differ";
}

TEST_F(GlRendererTest, ABigMeshIsDrawnOnlyWhereTheViewAndTheSunSeeIt) {
    BuildScene();
    // Ground far wider than the view, most of it behind the camera and beyond the shadows' reach.
    Mesh big = MeshBuilder::Plane(1200, 1200, 64, 64, glm::vec4(0.9f, 0.8f, 0.2f, 1));
    // A smaller mesh would not be split into clusters, and the triangle check below would then
    // prove nothing.
    ASSERT_GE(big.triangleCount(), Gl::GlMeshLayout::MinClusteredTriangles);
    // Slightly below the grass, so that the two planes do not fight over the same depth.
    GameObject& floor = Add("Floor", std::make_shared<Mesh>(big), {0, -0.01f, 0}, glm::vec4(1)).gameObject();
    GameObject& post = Add("Post", std::make_shared<Mesh>(MeshBuilder::Box()), {0, 3, 40}, {0.2f, 0.2f, 0.9f, 1}).gameObject();
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, _platform->width(), _platform->height());
    _platform->glRenderer().Render(frame);
    EXPECT_EQ(Gl::TakeErrors(), "");
    const RenderStats& stats = _platform->glRenderer().stats();
    // The total covers the other meshes too, yet must stay below the floor's own count, which is
    // possible only if parts of the floor are left out.
    EXPECT_LT(stats.triangles, static_cast<int>(big.triangleCount())) << stats.triangles;
    std::vector<uint8_t> pixels = _platform->ReadPixels();
    // Yellow floor all the way to the horizon (past the small grass plane), the red box's shadow on the grass.
    Rgb farFloor = WorldPixel(pixels, {0, 0, 80});
    EXPECT_GT(farFloor.r, farFloor.b + 40) << farFloor.r << "," << farFloor.g << "," << farFloor.b;
    EXPECT_LT(WorldPixel(pixels, {3, 0, 0}).luminance(), 0.75f * WorldPixel(pixels, {-3, 0, 0}).luminance());
    // The floor takes shadows too: the post's falls beside it.
    EXPECT_LT(WorldPixel(pixels, {3, 0, 40}).luminance(), 0.75f * WorldPixel(pixels, {-3, 0, 40}).luminance());
    floor.SetActive(false);
    post.SetActive(false);
}

TEST_F(GlRendererTest, WithoutACameraOnlySkyColourAndUiAreDrawn) {
    UiDrawList ui;
    BuildUi(ui, _platform->width(), _platform->height());
    RenderFrame frame;
    RenderFrameBuilder::Build(frame, _platform->width(), _platform->height(), &ui);
    // The scene manager is a singleton, so this needs a scene in which no main camera is left.
    ASSERT_FALSE(frame.camera.valid);
    _platform->glRenderer().Render(frame);
    std::vector<uint8_t> pixels = _platform->ReadPixels();
    Rgb centre = PixelAt(pixels, _platform->width() / 2, _platform->height() / 2);
    // The background has to be the horizon colour of a default Environment, since the scene holds
    // no settings of its own.
    glm::vec4 horizon = Environment{}.skyHorizon;
    EXPECT_NEAR(centre.r, horizon.r * 255.0f, 2);
    EXPECT_NEAR(centre.b, horizon.b * 255.0f, 2);
    EXPECT_NEAR(PixelAt(pixels, 60, 60).r, 230, 2);
}

}  // namespace
}  // namespace Skyvane::Engine::Testing
