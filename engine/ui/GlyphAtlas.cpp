/*
 * Rasterises glyphs on first request and packs them into one shared texture. Get looks in the map
 * and, on a miss, runs Font::Rasterize, Pack and a copy of the coverage into alpha. The map, the
 * shelf position and the pixels have to be reset together, as texture() and Clear do; both raise
 * the generation because uv values handed out earlier no longer hold.
 */
#include "engine/ui/GlyphAtlas.hpp"

#include <vector>

#include "engine/core/Log.hpp"
#include "engine/ui/Font.hpp"
#include "engine/ui/UiTextures.hpp"

namespace Skyvane::Engine {

GlyphAtlas& GlyphAtlas::Instance() {
    static GlyphAtlas atlas;
    return atlas;
}

int GlyphAtlas::texture() {
    if (_texture < 0 || !UiTextures::Get(_texture)) {
        // White everywhere so filtering at glyph edges never pulls in a dark colour; alpha carries the coverage.
        std::vector<uint8_t> pixels(static_cast<size_t>(Size) * Size * 4, 255);
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
        _texture = UiTextures::Create("glyphs", Size, Size, std::move(pixels));
        _glyphs.clear();
        _shelfX = _shelfY = 1;
        _shelfHeight = 0;
        ++_generation;
    }
    return _texture;
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
    ++_generation;
    if (_texture >= 0)
        if (UiTexture* t = UiTextures::Mutable(_texture)) {
            for (size_t i = 3; i < t->pixels.size(); i += 4) t->pixels[i] = 0;
            UiTextures::Touch(_texture);
        }
}

// Writes the glyph's top-left corner to x and y, or returns false and leaves them alone. In an
// empty atlas a 30x40 glyph lands at (1, 1) and the next one starts at x = 32.
bool GlyphAtlas::Pack(int w, int h, int& x, int& y) {
    // Shelves: fill a row left to right, open the next row under the tallest glyph so far. One pixel apart.
    if (w + 2 > Size || h + 2 > Size) return false;
    if (_shelfX + w + 1 > Size) {
        _shelfY += _shelfHeight + 1;
        _shelfX = 1;
        _shelfHeight = 0;
    }
    if (_shelfY + h + 1 > Size) return false;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

const GlyphInfo& GlyphAtlas::Get(const Font& font, uint32_t codepoint, int px) {
    // Comes before the lookup because texture() may rebuild the atlas and empty the map.
    const int tex = texture();
    const auto key = std::make_tuple(&font, px, codepoint);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Font::Bitmap bitmap = font.Rasterize(codepoint, static_cast<float>(px));
    GlyphInfo info;
    if (bitmap.width > 0) {
        int x = 0, y = 0;
        if (!Pack(bitmap.width, bitmap.height, x, y)) {
            Log::Info("glyph atlas full: starting it over");
            Clear();
            if (!Pack(bitmap.width, bitmap.height, x, y)) return _glyphs[key] = info;  // too big for any atlas
        }
        UiTexture* t = UiTextures::Mutable(tex);
        for (int row = 0; row < bitmap.height; ++row)
            for (int col = 0; col < bitmap.width; ++col) {
                // The + 3 picks the alpha byte: with x = y = 1 the first pixel goes to (2048 + 1)
                // * 4 + 3 = 8199.
                const size_t dst = (static_cast<size_t>(y + row) * Size + static_cast<size_t>(x + col)) * 4 + 3;
                t->pixels[dst] = bitmap.coverage[static_cast<size_t>(row) * static_cast<size_t>(bitmap.width) + static_cast<size_t>(col)];
            }
        UiTextures::Touch(tex);
        const float s = static_cast<float>(Size);
        info.uv = {x / s, y / s, (x + bitmap.width) / s, (y + bitmap.height) / s};
        info.size = {bitmap.width, bitmap.height};
        // Flips y-down to y-up: y0 = -30 with height 40 ends 10 pixels below the baseline, so
        // offset.y is -10.
        info.offset = {bitmap.x0, -(bitmap.y0 + bitmap.height)};
    }
    // The reference points into the map, so it lasts only until the glyphs are next cleared.
    return _glyphs[key] = info;
}

}  // namespace Skyvane::Engine
