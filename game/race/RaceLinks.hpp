// RaceLinks: the race's calls into the screens, the booster placement and the skin picks. Level set-up and
// the state machine reach those pieces through these small functions only, so each is joined in one place.
// A screen's Show is called as soon as that screen's class is part of the build.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/ecs/Filter.hpp"
#include "engine/scene/Object.hpp"

namespace Skyvane {

class BoosterView;
class Configuration;
class SceneData;
class UI;

namespace RaceLinks {

// --- screens of the UI root ---
// UI.Clear(): the menu shown, the other race screens hidden. A build without every screen class has nothing
// to show or hide yet, and leaves the UI root as it is.
void ClearScreens(UI& ui);
// Stick.Hide(): the on-screen joystick goes away.
void HideStick(UI& ui);
// MenuScreen.Show(state).
void ShowMenu(UI& ui, bool state);
// GameScreen.Show(state).
void ShowGameScreen(UI& ui, bool state);
// The game screen's progress-bar slider back to 0.
void ResetProgressBar(UI& ui);
// The game screen's first-level hint (TutorialGO) off.
void HideTutorial(UI& ui);
// GameScreen.SetLevelNumber(level).
void SetLevelNumber(UI& ui, int level);
// EggScreen.Show(true).
void ShowEggScreen(UI& ui);
// ItemHelper.ShowCollectibles(ui, players): the collectible marks of the progress bar and the navigator.
void ShowCollectibles(UI& ui, Engine::Ecs::Filter& players);

// --- boosters ---
// ItemHelper.GenerateBoosters(BoosterPrefab, 3, 0.1, 0.05, sceneData): three boosters along the path, each
// with the spline parameter where it stands.
std::vector<std::pair<Engine::Ref<BoosterView>, float>> GenerateBoosters(const Configuration& configuration,
                                                                          SceneData& sceneData);

// --- picks ---
// A uniformly random element; std::out_of_range for an empty list.
int32_t RandomElement(const std::vector<int32_t>& values);
// A random position in [0, count) that received does not hold, with equal chances among them: true and the
// position in i; false and -1 when every position is held.
bool GetFree(int count, const std::vector<int32_t>& received, int& i);

}  // namespace RaceLinks
}  // namespace Skyvane
