#include "game/ui/GameScreen.hpp"

#include <string>

namespace Skyvane {

void GameScreen::SetLevelNumber(int32_t levelNumber) {
    Level->SetText("Level " + std::to_string(static_cast<int64_t>(levelNumber) + 1));
}

void GameScreen::SetAmount(int32_t amount) { AmountLabel->SetText("Collected: " + std::to_string(amount)); }

}  // namespace Skyvane
