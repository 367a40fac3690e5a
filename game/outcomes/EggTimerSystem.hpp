// EggTimerSystem: about once a second of game time, while an egg waits, shows on the menu either the countdown
// to its hatch ("<sprite=1> h:m:s", also on the egg screen) or, once the hatch moment has passed, the hatch button.
#pragma once
#include <string>

#include "engine/ecs/System.hpp"
#include "game/core/DateTime.hpp"

namespace Skyvane {

class GameData;
class UI;

class EggTimerSystem : public Engine::Ecs::System {
public:
    void Inject(Engine::Ecs::Injector& in) override;
    // Hides the menu's countdown and hatch group until the first refresh.
    void Init() override;
    void Run() override;
    const char* Name() const override { return "EggTimerSystem"; }

    // The countdown for a remaining time: hours within the day (whole days dropped), minutes and seconds,
    // without leading zeros, after the clock picture. A negative remaining time counts as none.
    static std::string CountdownText(int64_t remainingTicks);

private:
    void Refresh();

    UI* _ui = nullptr;
    GameData* _gameData = nullptr;
    float _time = 0.0f;  // game seconds since the last refresh
};

}  // namespace Skyvane
