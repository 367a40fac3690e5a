// UI frame costs: building the draw list and routing a touch over a menu-sized screen (labels, icons, panels).
#include <benchmark/benchmark.h>

#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/ui/UiRenderer.hpp"

namespace {

using namespace Skyvane::Engine;

// Both anchors are set to the same point, so the position and size given are plain numbers and not
// shares of the parent. Callers that want another layout change the anchors on the returned
// reference, as BuildScreen does for labels.
UiRect& MakeRect(Transform& parent, glm::vec2 center, glm::vec2 size) {
    UiRect& r = SceneManager::Instance().Create("Rect", &parent).AddComponent<UiRect>();
    r.anchorMin = r.anchorMax = {0, 0};
    r.anchoredPosition = center;
    r.sizeDelta = size;
    return r;
}

// 40 rounded buttons with a label each, in a grid, over a full-screen panel, plus 20 icons.
void BuildScreen() {
    SceneManager::Instance().Clear();
    Display::SetSize(1080, 1920);
    Canvas& canvas = SceneManager::Instance().Create("UI").AddComponent<Canvas>();
    // The backdrop covers the full 1080 by 1920 display, so it is taken out of touch hits with
    // raycastTarget.
    MakeRect(canvas.transform(), {540, 960}, {1080, 1920}).gameObject().AddComponent<Image>().raycastTarget = false;
    UiRect& grid = MakeRect(canvas.transform(), {540, 1100}, {1000, 1400});
    grid.gameObject().AddComponent<GridLayoutGroup>().cellSize = {230, 120};
    for (int i = 0; i < 40; ++i) {
        UiRect& b = MakeRect(grid.transform(), {0, 0}, {1, 1});
        b.gameObject().AddComponent<Image>().cornerRadius = 30;
        b.gameObject().AddComponent<Button>();
        UiRect& label = MakeRect(b.transform(), {0, 0}, {0, 0});
        // These anchors replace the single point from MakeRect and span the whole button; the zero
        // size passed above adds nothing to that span.
        label.anchorMin = {0, 0};
        label.anchorMax = {1, 1};
        label.gameObject().AddComponent<Text>().text = "Level " + std::to_string(i + 1);
    }
    // Centres run from x = 60 to 60 + 50 * 19 = 1010, and a width of 48 leaves a gap of 2 between
    // icons.
    for (int i = 0; i < 20; ++i)
        MakeRect(canvas.transform(), {60.0f + 50.0f * i, 200}, {48, 48}).gameObject().AddComponent<Image>().sprite = "coin";
}

void BM_BuildDrawList(benchmark::State& state) {
    BuildScreen();
    UiDrawList list;
    UiRenderer::Build(list);  // warm: glyphs and sprites made once
    for (auto _ : state) {
        UiRenderer::Build(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(list.vertices.size());
    SceneManager::Instance().Clear();
}
BENCHMARK(BM_BuildDrawList);

// Each iteration feeds one event, Began and Ended in turn, so a full tap takes two iterations.
void BM_RouteTouch(benchmark::State& state) {
    BuildScreen();
    // Input and event state are static and outlive a run, and the library may call this function
    // several times. A run with an odd number of iterations ends with the finger down, which would
    // leak into the next one without these resets.
    Input::Reset();
    EventSystem::Reset();
    bool down = false;
    for (auto _ : state) {
        Input::BeginFrame();
        Input::FeedTouch(0, down ? TouchPhase::Ended : TouchPhase::Began, {300, 1500});
        down = !down;
        EventSystem::Process();
        benchmark::DoNotOptimize(EventSystem::IsPointerOverGameObject(0));
    }
    SceneManager::Instance().Clear();
}
BENCHMARK(BM_RouteTouch);

}  // namespace

BENCHMARK_MAIN();
