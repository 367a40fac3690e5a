/*
 * Writes the race's figures into the display's labels and switches the hint on or off.
 */
#include "game/ui/GameScreen.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace Skyvane {

void GameScreen::SetLevelNumber(int32_t levelNumber) {
    // Widened to 64 bits before the addition, so the largest int32_t, 2147483647, gives 2147483648
    // and does not overflow.
    Level->SetText("Level " + std::to_string(static_cast<int64_t>(levelNumber) + 1));
}

void GameScreen::SetAmount(int32_t amount) { AmountLabel->SetText("Collected: " + std::to_string(amount)); }

void GameScreen::ShowTutorial(bool shown) {
    Engine::GameObject* hint = TutorialGO.get();
    if (!hint || hint->activeSelf() == shown) return;
    hint->SetActive(shown);
    Engine::Log::Trace("hint", {{"shown", shown}});
}

}  // namespace Skyvane
