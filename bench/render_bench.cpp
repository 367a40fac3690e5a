// Rendering cost of a race frame at 720x1280 on the GL back end: terrain, a few hundred trees and rocks,
// arches, booster rings with particle trails, golden collectibles, three birds (two translucent), a HUD.
// Needs a display: run under `xvfb-run -s "-screen 0 800x1400x24"`; LP_NUM_THREADS=2 stands in for a weak phone GPU.
// SKYVANE_SCREENSHOT=file.png writes the last frame; SKYVANE_BENCH_HIDE=<object name> (or "all") leaves those
// renderers out, to see what one kind of scenery costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>

#include "bench/CpuClock.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MaterialLibrary.hpp"
#include "engine/render/MeshBuilder.hpp"
#include "engine/render/MeshLibrary.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleBurst.hpp"
#include "engine/render/RenderFrameBuilder.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "game/art/BirdMesh.hpp"

namespace {

using namespace Skyvane::Engine;
using namespace Skyvane::Bench;

// Wraps the three values that vary between the scene's surfaces into a new material. The default
// emission is black, so a caller that passes just a colour gets no glow. Callers hand one result
// to many objects, so a later change to it would show on all of them.
std::shared_ptr<Material> MakeMaterial(glm::vec4 color, glm::vec4 emission = {0, 0, 0, 1}, float smoothness = 0.15f) {
    auto m = std::make_shared<Material>();
    m->SetColor(color);
    m->SetColor(Shader::EmissionColor, emission);
    m->SetFloat(Shader::Smoothness, smoothness);
    return m;
}

// Creates the object in the global scene, which holds it; the returned renderer is a reference
// into that object, so it must not be used after the scene is cleared. Yaw is in radians about the
// vertical axis.
MeshRenderer& Place(const std::string& name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material, glm::vec3 p,
                    float yaw = 0.0f, float scale = 1.0f) {
    GameObject& o = SceneManager::Instance().Create(name);
    o.transform().SetPosition(p);
    o.transform().SetRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
    o.transform().SetLocalScale(glm::vec3(scale));
    auto& r = o.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(material));
    return r;
}

// Handles to the parts that Animate moves, plus the HUD geometry. The pointers refer to components
// of scene objects and own nothing, while the HUD is held by value and passed by address to the
// frame builder, so this struct has to outlive the frame loop.
struct RaceScene {
    std::vector<Transform*> collectibles;
    std::vector<SkinnedMeshRenderer*> birds;
    std::vector<ParticleBurst*> trails;
    UiDrawList hud;
};

// Clears the global scene first, so one benchmark case does not pile its objects on those of the
// last. Fixed seeds give each case the same layout; width and height affect just the HUD.
RaceScene BuildRaceScene(int width, int height) {
    SceneManager& scene = SceneManager::Instance();
    scene.Clear();
    RaceScene race;
    GameObject& settings = scene.Create("World");
    settings.AddComponent<RenderSettings>();
    GameObject& sun = scene.Create("Sun");
    sun.transform().SetRotation(Transform::LookRotation(glm::normalize(glm::vec3(0.45f, -0.75f, 0.5f))));
    sun.AddComponent<Light>();

    nlohmann::json terrain = {{"width", 260}, {"depth", 640}, {"cells", {52, 128}}, {"amplitude", 16}, {"featureSize", 60},
                              {"base", -6}, {"seed", 3}};
    auto ground = MeshLibrary::Get("terrain", terrain);
    // The ground object stands at z = 260, so a world z must be shifted back before the height is
    // looked up: world z 300 samples the terrain at 40. Keep this offset equal to the position
    // given to the ground below.
    auto groundY = [&](float x, float z) { return MeshLibrary::TerrainHeight(terrain, x, z - 260.0f); };
    Place("Ground", ground, MakeMaterial(glm::vec4(1), {0, 0, 0, 1}, 0.0f), {0, 0, 260});

    // Scenery beside the flight corridor, which runs along +Z at x = 0, 12 m up.
    auto rnd = [seed = 7u](void) mutable { return MeshBuilder::Hash01(seed++, 99); };
    std::shared_ptr<const Mesh> trees[2] = {std::make_shared<Mesh>(MeshBuilder::Tree(6.0f, true, 1)),
                                            std::make_shared<Mesh>(MeshBuilder::Tree(5.0f, false, 2))};
    auto treeMaterial = MakeMaterial(glm::vec4(1), {0, 0, 0, 1}, 0.0f);
    // Each rnd() call advances one shared seed, so adding or removing a draw here moves the
    // scenery placed afterwards, rocks included, and makes timings incomparable with earlier ones.
    for (int i = 0; i < 260; ++i) {
        float side = rnd() < 0.5f ? -1.0f : 1.0f;
        // The 9 m minimum keeps trunks out of the corridor's centre. A draw of 0.5 puts the tree
        // 64 m to the side, and another 0.5 puts it at z = 280.
        float x = side * (9.0f + rnd() * 110.0f), z = rnd() * 560.0f;
        // Sinking the tree 0.2 below the sampled height helps hide a gap under the trunk on
        // sloping ground.
        Place("Tree", trees[i % 2], treeMaterial, {x, groundY(x, z) - 0.2f, z}, rnd() * 6.28f, 0.7f + rnd() * 0.8f);
    }
    std::shared_ptr<const Mesh> rocks[4];
    for (uint32_t i = 0; i < 4; ++i) rocks[i] = std::make_shared<Mesh>(MeshBuilder::Rock(2.5f, 10 + i));
    auto obstacle = MakeMaterial({0.28f, 0.24f, 0.27f, 1}, {0, 0, 0, 1}, 0.05f);
    for (int i = 0; i < 70; ++i) {
        // Unlike the trees, rocks are spread around x = 0 and may stand inside the corridor; a
        // draw of 0.5 lands exactly on the centre line.
        float x = (rnd() - 0.5f) * 60.0f, z = 20.0f + rnd() * 520.0f;
        Place("Death", rocks[i % 4], obstacle, {x, groundY(x, z) + rnd() * 4.0f, z}, rnd() * 6.28f, 0.8f + rnd() * 1.4f);
    }
    auto arch = std::make_shared<Mesh>(MeshBuilder::Arch(16.0f, 20.0f, 2.5f, 3.0f, 11));
    for (int i = 0; i < 8; ++i) Place("Arch", arch, obstacle, {0, groundY(0, 60.0f + i * 60.0f) - 1.0f, 60.0f + i * 60.0f});

    auto ring = std::make_shared<Mesh>(MeshBuilder::Torus(2.4f, 0.35f, 28, 8));
    auto ringMaterial = MakeMaterial({0.2f, 0.9f, 1.0f, 1}, {0.1f, 0.5f, 0.6f, 1}, 0.6f);
    for (int i = 0; i < 8; ++i) {
        glm::vec3 p(std::sin(i * 1.3f) * 4.0f, 12.0f + std::cos(i * 0.7f) * 3.0f, 40.0f + i * 55.0f);
        Place("Booster", ring, ringMaterial, p);
        GameObject& trail = scene.Create("Trail");
        trail.transform().SetPosition(p);
        // Faces against the flight direction, back towards the camera.
        trail.transform().SetRotation(Transform::LookRotation({0, 0, -1}));
        auto& burst = trail.AddComponent<ParticleBurst>();
        // With no initial burst, particles come from the looping rate alone, giving a steady
        // stream instead of one puff.
        burst.burst = 0;
        burst.rate = 40;
        burst.loop = true;
        burst.spread = 25;
        burst.radius = 2.2f;
        burst.speed = 3;
        burst.gravity = {0, 0, 0};
        burst.startColor = {0.4f, 1.0f, 1.0f, 0.9f};
        burst.endColor = {0.1f, 0.4f, 1.0f, 0.0f};
        burst.Play();
        race.trails.push_back(&burst);
    }
    auto coin = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 0.12f, 14));
    auto gold = MakeMaterial({1.0f, 0.78f, 0.2f, 1}, {0.45f, 0.3f, 0.05f, 1}, 0.8f);
    for (int i = 0; i < 30; ++i) {
        MeshRenderer& c = Place("Collectible", coin, gold, {std::sin(i * 0.9f) * 3.0f, 13.0f + std::sin(i * 0.4f) * 2.0f, 30.0f + i * 17.0f});
        // Keeps the 30 coins out of the shadow casters, so they do not add to the shadow draw
        // count.
        c.castShadows = false;
        race.collectibles.push_back(&c.transform());
    }

    // The player's bird and two translucent bots.
    const glm::vec4 skins[3][3] = {{{0.98f, 0.62f, 0.18f, 1}, {0.95f, 0.4f, 0.1f, 1}, {1, 1, 1, 1}},
                                   {{0.25f, 0.55f, 0.95f, 1}, {0.15f, 0.35f, 0.8f, 1}, {1, 1, 1, 0.6f}},
                                   {{0.95f, 0.4f, 0.6f, 1}, {0.75f, 0.25f, 0.5f, 1}, {1, 1, 1, 0.6f}}};
    const glm::vec3 birdAt[3] = {{0, 12, 22}, {-3.5f, 13, 27}, {3.0f, 11.5f, 31}};
    for (int i = 0; i < 3; ++i) {
        Skyvane::BirdColors colors;
        colors.body = skins[i][0];
        colors.wing = colors.tail = skins[i][1];
        GameObject& o = scene.Create(i == 0 ? "Player" : "Bot");
        o.transform().SetPosition(birdAt[i]);
        o.transform().SetLocalScale(glm::vec3(1.6f));
        auto& r = o.AddComponent<SkinnedMeshRenderer>();
        r.SetMesh(std::make_shared<Mesh>(Skyvane::BirdMesh::Build(colors)));
        // Bots alone take the transparent path. Their body and wing colours are already built into
        // the mesh, so the property block carries just a white tint with 0.6 alpha.
        if (i > 0) {
            Material& m = r.material();
            m.SetupTransparent();
            MaterialPropertyBlock block;
            block.SetColor(Shader::BaseColor, skins[i][2]);
            block.SetFloat(Shader::Surface, 1);
            r.SetPropertyBlock(block);
        }
        race.birds.push_back(&r);
    }

    GameObject& cam = scene.Create("Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 16, 11});
    cam.transform().LookAt({0, 12.5f, 34});
    cam.AddComponent<Camera>().fieldOfView = 62;

    // A head-up display: progress bar, counters, a pause button: 24 quads.
    auto quad = [&](glm::vec2 lo, glm::vec2 hi, glm::vec4 color) {
        // Must be read before the vertices are added, since the indices count from it: the second
        // quad has base 4 and uses 4, 5, 6, 4, 6, 7.
        uint32_t base = static_cast<uint32_t>(race.hud.vertices.size());
        race.hud.vertices.push_back({{lo.x, lo.y}, {0, 0}, color});
        race.hud.vertices.push_back({{hi.x, lo.y}, {1, 0}, color});
        race.hud.vertices.push_back({{hi.x, hi.y}, {1, 1}, color});
        race.hud.vertices.push_back({{lo.x, hi.y}, {0, 1}, color});
        // Taken before the insert so the command starts at this quad's own indices, 6 for the
        // second quad. One command per quad means the HUD submits 24 commands.
        uint32_t first = static_cast<uint32_t>(race.hud.indices.size());
        race.hud.indices.insert(race.hud.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        race.hud.commands.push_back({0, first, 6});
    };
    float w = static_cast<float>(width), h = static_cast<float>(height);
    quad({w * 0.1f, h - 70}, {w * 0.9f, h - 50}, {0.1f, 0.15f, 0.3f, 0.5f});
    // Added after the track so that it lies over it. The track spans 0.1 to 0.9 of the width and
    // the fill ends at 0.42, which reads as 40% progress.
    quad({w * 0.1f, h - 70}, {w * 0.42f, h - 50}, {1.0f, 0.8f, 0.2f, 0.95f});
    for (int i = 0; i < 20; ++i) quad({w * 0.1f + i * 12.0f, h - 110}, {w * 0.1f + i * 12.0f + 8, h - 90}, {1, 1, 1, 0.8f});
    quad({w - 90, h - 150}, {w - 20, h - 80}, {0.1f, 0.15f, 0.3f, 0.6f});
    quad({20, h - 150}, {160, h - 100}, {0.1f, 0.15f, 0.3f, 0.6f});
    return race;
}

// Poses come from the frame number rather than a clock, so a given frame has the same coin and
// wing angles however long drawing takes; frame 60 is one second in.
void Animate(RaceScene& race, int frame) {
    float t = static_cast<float>(frame) / 60.0f;
    // The right-hand rotation applies first: the coin is tipped a quarter turn about X, then spun
    // about the vertical. Swapped, it would turn about its own Y axis before being tipped.
    for (Transform* c : race.collectibles) c->SetRotation(glm::angleAxis(t * 3.0f, glm::vec3(0, 1, 0)) *
                                                          glm::angleAxis(1.5708f, glm::vec3(1, 0, 0)));
    for (size_t i = 0; i < race.birds.size(); ++i) {
        // Swings up to 0.7 radians either way, with each bird one radian ahead of the previous one
        // so they do not beat in step. The opposite signs below mirror the two wings, and the mesh
        // must contain both bones.
        float flap = std::sin(t * 12.0f + static_cast<float>(i)) * 0.7f;
        race.birds[i]->FindBone(Skyvane::BirdBones::WingL)->SetLocalRotation(glm::angleAxis(-flap, glm::vec3(0, 0, 1)));
        race.birds[i]->FindBone(Skyvane::BirdBones::WingR)->SetLocalRotation(glm::angleAxis(flap, glm::vec3(0, 0, 1)));
    }
    // Particles carry state from call to call, so the trails depend on how many times this has
    // run, not on the frame argument.
    for (ParticleBurst* p : race.trails) p->Simulate(1.0f / 60.0f);
}

// Runs once per argument set with its own window and a freshly built scene. Setup and warm-up come
// before the timed loop, and the counters are gathered after it.
void BM_RaceFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        // Reporting the error does not leave the function, so the return is needed to avoid
        // opening a window.
        state.SkipWithError("needs a display: run under xvfb-run -s \"-screen 0 800x1400x24\"");
        return;
    }
    SdlPlatformOptions options;
    options.title = "Skyvane render benchmark";
    options.width = 720;
    options.height = 1280;
    options.vsync = false;
    // An argument of 0 means no shadows, but the size is still clamped to 16 so the renderer gets
    // a positive number; the next line does the actual switching off.
    options.renderer.shadowMapSize = static_cast<int>(std::max<int64_t>(state.range(0), 16));
    options.renderer.shadows = state.range(0) > 0;
    options.renderer.renderScale = static_cast<float>(state.range(2)) / 100.0f;
    SdlPlatform platform(options);
    RaceScene race = BuildRaceScene(platform.width(), platform.height());
    // Matches the names given in BuildRaceScene, so "Tree" drops the trees and "Death" the rocks.
    // Done before the warm-up, so hidden objects do not count in the timing.
    if (const char* hide = std::getenv("SKYVANE_BENCH_HIDE"))
        for (MeshRenderer* r : SceneManager::Instance().FindObjectsOfType<MeshRenderer>())
            if (r->gameObject().name() == hide || std::string(hide) == "all") r->SetEnabled(false);
    RenderFrame frame;
    int n = 0;
    // Warm up: uploads happen on the first frames.
    for (int i = 0; i < 5; ++i) {
        // The warm-up skips Animate, so the timed loop still starts from frame 0 with the trails
        // not yet advanced.
        RenderFrameBuilder::Build(frame, platform.width(), platform.height(), &race.hud);
        platform.glRenderer().Render(frame);
        platform.glRenderer().Finish();
    }
    // Both clocks start after the warm-up, which keeps upload cost out of the per-frame figures.
    double cpuStart = ProcessCpuSeconds(), mainStart = ThreadCpuSeconds();
    for (auto _ : state) {
        // Poses have to change before the frame is built, or the picture would lag one step behind
        // the animation.
        Animate(race, n++);
        RenderFrameBuilder::Build(frame, platform.width(), platform.height(), &race.hud);
        platform.glRenderer().Render(frame);
        platform.glRenderer().Finish();
        if (state.range(1)) platform.Present();
    }
    // Load on a shared machine stretches wall time; the CPU spent per frame by all threads does not.
    const double frames = static_cast<double>(std::max<int64_t>(state.iterations(), 1));
    // Seconds over the whole loop become milliseconds per frame: 3 s of CPU time over 300 frames
    // gives 10 ms.
    const double cpuMs = (ProcessCpuSeconds() - cpuStart) * 1000.0 / frames, mainMs = (ThreadCpuSeconds() - mainStart) * 1000.0 / frames;
    state.counters["cpuMsPerFrame"] = cpuMs;
    // The main thread's share (scene walk, vertex processing, binning); the rest is the rasteriser's workers.
    state.counters["mainMs"] = mainMs;
    state.counters["rasterMs"] = cpuMs - mainMs;
    // Read before the screenshot draws another frame. The draw, triangle and item counters
    // therefore describe the last timed frame, not an average over the run.
    const RenderStats& s = platform.glRenderer().stats();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.drawCalls;
    state.counters["shadowDraws"] = s.shadowDrawCalls;
    state.counters["tris"] = s.triangles;
    state.counters["items"] = s.opaqueItems + s.transparentItems;
    if (const char* shot = std::getenv("SKYVANE_SCREENSHOT")) {
        // Birds and coins at a fixed time, so pictures of two builds can be compared.
        Animate(race, 0);
        // The frame must be rebuilt to pick up the reset poses, and it is saved without being
        // presented. Every case writes to the same path, so the file left at the end is from the
        // last case run.
        RenderFrameBuilder::Build(frame, platform.width(), platform.height(), &race.hud);
        platform.glRenderer().Render(frame);
        platform.SaveScreenshot(shot);
    }
    // Happens while the platform still exists, as locals are destroyed on return. The pointers in
    // race are not to be used past this point.
    SceneManager::Instance().Clear();
}
// Arguments: shadow map size (0: no shadows), whether the frame is presented (copied to the window),
// the 3D resolution in percent of the window's.
BENCHMARK(BM_RaceFrame)
    ->Args({2048, 1, 100})
    ->Args({1024, 1, 100})
    ->Args({1024, 1, 75})
    ->Args({1024, 1, 60})
    ->Args({0, 1, 100})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
