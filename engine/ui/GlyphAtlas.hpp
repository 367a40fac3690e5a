// GlyphAtlas: one RGBA texture (white, alpha = coverage) holding every glyph the UI has drawn, by face, size and character.
// Text asks Get(font, codepoint, px); new glyphs are rasterised and packed on demand. When the texture is full it starts
// over and generation() grows, so laid-out text knows to lay itself out again.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <tuple>

namespace Skyvane::Engine {

class Font;

struct GlyphInfo {
    glm::vec4 uv{0.0f};          // (u0, v0) top-left, (u1, v1) bottom-right
    glm::vec2 size{0.0f};        // bitmap size in pixels (0 for blanks such as space)
    glm::vec2 offset{0.0f};      // bitmap's bottom-left corner relative to the pen on the baseline, y up
};

class GlyphAtlas {
public:
    static constexpr int Size = 2048;

    static GlyphAtlas& Instance();

    // px is rounded to whole pixels (glyphs are made once per size).
    const GlyphInfo& Get(const Font& font, uint32_t codepoint, int px);
    // The atlas's UiTextures id (created on first use).
    int texture();
    uint64_t generation() const { return _generation; }
    // Drops every glyph (tests; or when the texture is full).
    void Clear();

private:
    GlyphAtlas() = default;
    bool Pack(int w, int h, int& x, int& y);

    std::map<std::tuple<const Font*, int, uint32_t>, GlyphInfo> _glyphs;
    int _texture = -1;
    int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
    uint64_t _generation = 1;
};

}  // namespace Skyvane::Engine
