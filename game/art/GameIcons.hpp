// GameIcons: the game's own pictures, painted in code (coin, star, egg, lock, wing, sound, arrows, worlds, birds).
// GameIcons::Register() at start-up hands them to UiSprites, for any sprite it has no file for; Names() lists them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/SpritePainter.hpp"

namespace Skyvane {

class GameIcons {
public:
    // The painted picture, or nothing for an unknown name.
    static std::optional<Engine::SpritePainter> Paint(const std::string& name);
    static std::vector<std::string> Names();
    // Number of world pictures ("world_0" ...) and bird pictures ("bird_0" ...).
    static constexpr int WorldCount = 5;
    static constexpr int BirdCount = 8;
    // Makes every picture a painted sprite of UiSprites and sets the inline table that labels' <sprite=N> use.
    static void Register();
};

}  // namespace Skyvane
