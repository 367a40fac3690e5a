/*
 * Forwards the race's requests to the screens and the item helper, and makes the random skin
 * picks. Each forwarding function tests at compile time for the header it needs; without it, the
 * body only marks its arguments as used, so callers need no conditions of their own. The screen
 * members are followed without a check, so the UI root must have them set before a call. The picks
 * do not depend on the build and draw from RaceRandom.
 */
#include "game/race/RaceLinks.hpp"

#include <algorithm>
#include <stdexcept>

#include "game/core/UI.hpp"
#include "game/core/UIScreens.hpp"
#include "game/race/RaceRandom.hpp"

#if __has_include("game/ui/StickView.hpp")
#include "game/ui/StickView.hpp"
#endif
#if __has_include("game/ui/MenuScreen.hpp")
#include "game/ui/MenuScreen.hpp"
#endif
#if __has_include("game/ui/GameScreen.hpp")
#include "game/ui/GameScreen.hpp"
#endif
#if __has_include("game/ui/LevelProgress.hpp")
#include "game/ui/LevelProgress.hpp"
#endif
#if __has_include("game/ui/EggScreen.hpp")
#include "game/ui/EggScreen.hpp"
#endif
#if __has_include("game/flight/ItemHelper.hpp")
#include "game/core/Configuration.hpp"
#include "game/core/SceneData.hpp"
#include "game/flight/ItemHelper.hpp"
// Defined only when the header exists; the #if tests below read an undefined name as 0 and take
// the other branch.
#define SKYVANE_RACE_HAS_ITEM_HELPER 1
#endif

namespace Skyvane::RaceLinks {

// The joystick, the screens and the item placement are separate pieces of the game; each call below reaches
// its piece when that piece's class is compiled in, and leaves things as they are otherwise.

void ClearScreens(UI& ui) {
#if SKYVANE_ALL_SCREENS
    // Needs the build flag instead of a header test, because this one call touches several
    // screens.
    ui.Clear();
#else
    (void)ui;
#endif
}

void HideStick(UI& ui) {
#if __has_include("game/ui/StickView.hpp")
    ui.Stick->Hide();
#else
    (void)ui;
#endif
}

void ShowMenu(UI& ui, bool state) {
#if __has_include("game/ui/MenuScreen.hpp")
    ui.MenuScreen->Show(state);
#else
    (void)ui;
    (void)state;
#endif
}

void ShowGameScreen(UI& ui, bool state) {
#if __has_include("game/ui/GameScreen.hpp")
    ui.GameScreen->Show(state);
#else
    (void)ui;
    (void)state;
#endif
}

void ResetProgressBar(UI& ui) {
#if __has_include("game/ui/GameScreen.hpp") && __has_include("game/ui/LevelProgress.hpp")
    // The slider is reached through two classes, so both headers must be present for this to
    // compile.
    ui.GameScreen->Progress->Slider->SetValue(0.0f);
#else
    (void)ui;
#endif
}

void HideTutorial(UI& ui) {
#if __has_include("game/ui/GameScreen.hpp")
    ui.GameScreen->TutorialGO->SetActive(false);
#else
    (void)ui;
#endif
}

void SetLevelNumber(UI& ui, int level) {
#if __has_include("game/ui/GameScreen.hpp")
    ui.GameScreen->SetLevelNumber(level);
#else
    (void)ui;
    (void)level;
#endif
}

void ShowEggScreen(UI& ui) {
#if __has_include("game/ui/EggScreen.hpp")
    ui.EggScreen->Show(true);
#else
    (void)ui;
#endif
}

namespace {
// The collectible marks are rebuilt by ItemHelper.ShowCollectibles(ui, players) once the item helper offers it.
template <class Helper>
void ShowCollectiblesWith(UI& ui, Engine::Ecs::Filter& players) {
    // The check works because Helper is a template parameter: a missing or differently shaped
    // ShowCollectibles makes the condition false and the call is dropped. Naming ItemHelper
    // directly here would be a compile error instead.
    if constexpr (requires { Helper::ShowCollectibles(ui, players); }) Helper::ShowCollectibles(ui, players);
}
}  // namespace

void ShowCollectibles(UI& ui, Engine::Ecs::Filter& players) {
#if SKYVANE_RACE_HAS_ITEM_HELPER
    ShowCollectiblesWith<ItemHelper>(ui, players);
#else
    (void)ui;
    (void)players;
#endif
}

std::vector<std::pair<Engine::Ref<BoosterView>, float>> GenerateBoosters(const Configuration& configuration,
                                                                          SceneData& sceneData) {
#if SKYVANE_RACE_HAS_ITEM_HELPER
    // Three boosters, 0.1 of the path's parameter kept free at each end and 0.05 between neighbours.
    return ItemHelper::GenerateBoosters(configuration.BoosterPrefab, 3, 0.1f, 0.05f, sceneData);
#else
    (void)configuration;
    (void)sceneData;
    // Callers must accept an empty list as well as three boosters.
    return {};
#endif
}

int32_t RandomElement(const std::vector<int32_t>& values) {
    // Needed before the draw: Range(0, 0) returns 0, which would index an empty list.
    if (values.empty()) throw std::out_of_range("RandomElement: the list is empty");
    // Range leaves out its upper end, so three values give index 0, 1 or 2.
    return values[static_cast<size_t>(RaceRandom::Range(0, static_cast<int>(values.size())))];
}

bool GetFree(int count, const std::vector<int32_t>& received, int& i) {
    std::vector<int32_t> free;
    // Collects the free positions first, so one draw is enough however few are left. With count 4
    // and received {1, 3}, free becomes {0, 2}. Duplicates and values outside the range in
    // received change nothing, and a count of 0 or less leaves free empty.
    for (int j = 0; j < count; ++j)
        if (std::find(received.begin(), received.end(), j) == received.end()) free.push_back(j);
    // Tested here because RandomElement throws on an empty list.
    if (free.empty()) {
        i = -1;
        return false;
    }
    i = RandomElement(free);
    return true;
}

}  // namespace Skyvane::RaceLinks
