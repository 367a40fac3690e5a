#include "game/core/Boot.hpp"

#include "engine/core/Services.hpp"
#include "game/core/GameProgress.hpp"
#include "game/core/Helper.hpp"

namespace Skyvane {

void Boot::Start() { StartRoutine(StartUp()); }

Engine::Routine Boot::StartUp() {
    // By the next frame the start-up scene's loading screen has started and registered itself.
    co_await Engine::NextFrame{};
    Helper::GetOrSetUI(*Configuration);
    Engine::Services::Register<Skyvane::Configuration>(Configuration.asset);
    Helper::Load(GameProgress().CurrentLevel());
}

}  // namespace Skyvane
