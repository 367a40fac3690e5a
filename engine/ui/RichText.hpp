// RichText: the label markup the game uses, parsed into characters, inline sprites and line breaks.
// Tags: <sprite=N> (picture N of the inline table), <link="id">...</link>, <color=#RRGGBB[AA]>...</color>, <b>...</b>, <br>.
// Anything else that looks like a tag is shown as typed.
#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Skyvane::Engine {

struct RichChar {
    enum class Kind { Glyph, Sprite, LineBreak };
    Kind kind = Kind::Glyph;
    uint32_t codepoint = 0;   // Glyph: the character; Sprite: the inline picture's number
    int link = -1;            // index into RichText::links, or -1
    bool bold = false;
    std::optional<glm::vec4> color;  // from <color>, else the label's colour
};

struct RichText {
    std::vector<RichChar> chars;
    std::vector<std::string> links;  // identifiers, in order of appearance

    static RichText Parse(const std::string& utf8);
    // The text without markup (sprites dropped, breaks as '\n').
    std::string PlainText() const;
};

}  // namespace Skyvane::Engine
