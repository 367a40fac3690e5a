/*
 * Each run compares GameData's amount with the one last sent, so an unchanged amount costs one
 * comparison and no label write.
 */
#include "game/ui/SyncUIAmountSystem.hpp"

#include <stdexcept>

#include "game/core/GameData.hpp"
#include "game/core/UIScreens.hpp"

namespace Skyvane {

void SyncUIAmountSystem::Inject(Engine::Ecs::Injector& in) {
    in(_ui);
    in(_gameData);
}

void SyncUIAmountSystem::Run() {
    if (!_gameData || !_ui) throw std::logic_error("SyncUIAmountSystem was given no GameData or UI");
    if (_gameData->Amount == _previous) return;
    _previous = _gameData->Amount;
    _ui->GameScreen->SetAmount(_previous);
}

}  // namespace Skyvane
