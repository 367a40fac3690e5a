/*
 * Compares the egg's FinalTime with the UTC clock and switches the menu between countdown and
 * hatch group. Run paces this by game time, but the remaining time comes from the clock, so a late
 * refresh never makes the countdown drift. Inject must come before Init and Run, which throw
 * without their objects.
 */
#include "game/outcomes/EggTimerSystem.hpp"

#include <stdexcept>

#include "engine/scene/Time.hpp"
#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

void EggTimerSystem::Inject(Engine::Ecs::Injector& in) {
    in(_ui);
    in(_gameData);
}

void EggTimerSystem::Init() {
    if (!_ui) throw std::logic_error("EggTimerSystem was given no UI");
    _ui->MenuScreen->EggTimer->gameObject().SetActive(false);
    _ui->MenuScreen->GiveEggRoot->SetActive(false);
}

std::string EggTimerSystem::CountdownText(int64_t remainingTicks) {
    if (remainingTicks < 0) remainingTicks = 0;
    const int64_t seconds = remainingTicks / DateTime::TicksPerSecond;
    // For 90061 seconds, 25 hours wrap to 1 and the text ends in 1:1:1; exactly 24 hours reads
    // 0:0:0.
    const int64_t h = (seconds / 3600) % 24;
    const int64_t m = (seconds / 60) % 60;
    const int64_t s = seconds % 60;
    return "<sprite=1> " + std::to_string(h) + ":" + std::to_string(m) + ":" + std::to_string(s);
}

void EggTimerSystem::Run() {
    if (!_gameData || !_ui) throw std::logic_error("EggTimerSystem was given no GameData or UI");
    if (!_gameData->GameProgress->HasEgg()) return;
    _time += Engine::Time::deltaTime();
    if (!(_time > 1.0f)) return;
    // Subtracting keeps the remainder: 1.25 leaves 0.25 towards the next refresh, and after a 3.5
    // s frame the following runs catch up one by one.
    _time -= 1.0f;
    Refresh();
}

void EggTimerSystem::Refresh() {
    MenuScreen& menu = *_ui->MenuScreen;
    const DateTime now = DateTime::UtcNow();  // one reading for both labels
    if (now > _gameData->FinalTime) {
        menu.EggTimer->gameObject().SetActive(false);
        menu.GiveEggRoot->SetActive(true);
        return;
    }
    menu.EggTimer->gameObject().SetActive(true);
    menu.GiveEggRoot->SetActive(false);
    const std::string text = CountdownText(_gameData->FinalTime.Ticks() - now.Ticks());
    menu.EggTimer->SetText(text);
    _ui->EggScreen->Timer->SetText(text);
}

}  // namespace Skyvane
