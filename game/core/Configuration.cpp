#include "game/core/Configuration.hpp"

namespace Skyvane {

std::array<Engine::AssetRef<ControlConfig>, 3> Configuration::controlConfigs() const {
    return {TapConfig, MeditativeConfig, JoystickConfig};
}

ControlConfig& Configuration::CurrentControlConfig() const {
    // A negative value turns into a huge index, so at() rejects it as well.
    return *controlConfigs().at(static_cast<size_t>(static_cast<int32_t>(controlType)));
}

}  // namespace Skyvane
