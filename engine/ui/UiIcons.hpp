// UiIcons: the game's own pictures, painted in code (coin, star, egg, lock, wing, sound, arrows, worlds, birds).
// UiSprites asks Paint(name) for any sprite it has no file for; Names() lists what can be painted.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/SpritePainter.hpp"

namespace Skyvane::Engine {

class UiIcons {
public:
    // The painted picture, or nothing for an unknown name.
    static std::optional<SpritePainter> Paint(const std::string& name);
    static std::vector<std::string> Names();
    // Number of world pictures ("world_0" ...) and bird pictures ("bird_0" ...).
    static constexpr int WorldCount = 5;
    static constexpr int BirdCount = 8;
};

}  // namespace Skyvane::Engine
