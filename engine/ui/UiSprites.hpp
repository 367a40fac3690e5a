// UiSprites: pictures by name for images and inline text sprites, made on first use.
// Get("star") finds an added sprite, else assets/ui/sprites/star.png, else the picture a painter added under that name paints.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/SpritePainter.hpp"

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

    // Paints a picture in code, on first use of its name when there is no file for it.
    using Painter = std::function<SpritePainter()>;
    // Adds (or replaces) the painter of `name`; painters stay across Clear. Built in: "round" (a 64-pixel white
    // disc, for rounded corners) and "circle" (the same at 128 pixels).
    static void AddPainter(const std::string& name, Painter painter);
    // Every name a painter paints, sorted.
    static std::vector<std::string> PainterNames();

    // The sprites that <sprite=N> in text refers to by N (none until the game sets them).
    static const std::vector<std::string>& InlineTable();
    static void SetInlineTable(std::vector<std::string> names);

    // Forgets every sprite (the textures stay in UiTextures until it is cleared).
    static void Clear();
};

}  // namespace Skyvane::Engine
