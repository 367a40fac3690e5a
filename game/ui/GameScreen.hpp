// GameScreen: the head-up display of a race: level number, progress bar with collectible markers, height gauge,
// next-item pointer, collected count and the first-level hint. Shown and hidden like any screen.
#pragma once
#include <cstdint>

#include "engine/scene/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Screen.hpp"

namespace Skyvane {

class LevelProgress;
class Altimeter;
class ItemNavigator;

class GameScreen : public Screen {
public:
    Engine::Ref<Engine::Text> Level;                    // "Level {0}"
    Engine::Ref<LevelProgress> Progress;
    Engine::Ref<Skyvane::Altimeter> Altimeter;
    Engine::Ref<Skyvane::ItemNavigator> ItemNavigator;
    Engine::Ref<Engine::Text> AmountLabel;              // "Collected: {0}"
    Engine::Ref<Engine::GameObject> TutorialGO;         // first-level hint

    template <class F>
    void Reflect(F& f) {
        f("Level", Level);
        f("Progress", Progress);
        f("Altimeter", Altimeter);
        f("ItemNavigator", ItemNavigator);
        f("AmountLabel", AmountLabel);
        f("TutorialGO", TutorialGO);
    }

    // Shows the zero-based level index as a one-based number: 0 reads "Level 1".
    void SetLevelNumber(int32_t levelNumber);
    // "Collected: {0}" with the amount.
    void SetAmount(int32_t amount);
    // Shows or hides the first-level hint; a change is traced as {"type":"hint","shown":...}.
    void ShowTutorial(bool shown);
};

}  // namespace Skyvane
