// SyncUIAmountSystem: writes the collected amount into the head-up display's "Collected: {0}" label,
// in every state, but only when it differs from what the label last got (first run always writes).
#pragma once
#include <cstdint>

#include "engine/ecs/System.hpp"

namespace Skyvane {

class GameData;
class UI;

class SyncUIAmountSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    void Run() override;
    const char* Name() const override { return "SyncUIAmountSystem"; }

private:
    UI* _ui = nullptr;
    GameData* _gameData = nullptr;
    int32_t _previous = -100;  // no amount is ever this, so the first run writes
};

}  // namespace Skyvane
