// UiSprites: pictures by name for images and inline text sprites, made on first use.
// Get("coin") finds a registered sprite, else assets/ui/sprites/coin.png, else the painted icon of that name.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Skyvane::Engine {

struct UiSprite {
    int texture = 0;                    // UiTextures id
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // (u0, v0) top-left, (u1, v1) bottom-right
    glm::vec2 size{1.0f, 1.0f};         // pixels, for aspect ratio
};

class UiSprites {
public:
    // The sprite, or nullptr (with one warning per name) when nothing of that name exists.
    static const UiSprite* Get(const std::string& name);
    // Adds (or replaces) a sprite from RGBA pixels, rows top-down; returns it.
    static const UiSprite& Add(const std::string& name, int width, int height, std::vector<uint8_t> pixels);

    // The sprites that <sprite=N> in text refers to by N.
    static const std::vector<std::string>& InlineTable();
    static void SetInlineTable(std::vector<std::string> names);

    // Forgets every sprite (the textures stay in UiTextures until it is cleared).
    static void Clear();
};

}  // namespace Skyvane::Engine
