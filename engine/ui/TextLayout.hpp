// TextLayout: places parsed rich text in a box — word wrap, line spacing, alignment, inline sprites, link areas.
// Text builds one when its content or box changes; positions are layout pixels from the box's bottom-left corner.
#pragma once

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/RichText.hpp"
#include "engine/ui/UiAlignment.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class Font;

struct TextSettings {
    const Font* regular = nullptr;
    const Font* bold = nullptr;       // for <b>; the regular face when null
    int px = 32;                      // pixels per em
    float lineSpacing = 1.0f;         // multiple of the face's natural line height
    UiAlignment alignment = UiAlignment::UpperLeft;
    bool wrap = true;                 // break lines at spaces to fit the box's width
    glm::vec2 boxSize{0.0f};
    const std::vector<std::string>* spriteTable = nullptr;  // names for <sprite=N>
};

struct TextQuad {
    int texture = 0;
    ScreenRect rect;
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::optional<glm::vec4> color;   // a <color> tag's colour, else the label's
    bool sprite = false;              // sprites keep their own colours (only alpha applies)
};

struct LinkBox {
    int link = -1;
    ScreenRect rect;
};

struct TextLayout {
    std::vector<TextQuad> quads;
    std::vector<LinkBox> linkBoxes;   // one per link per line it spans; from line bottom to line top
    glm::vec2 size{0.0f};             // widest line, height of all lines
    int lineCount = 0;

    static TextLayout Build(const RichText& text, const TextSettings& settings);
};

}  // namespace Skyvane::Engine
