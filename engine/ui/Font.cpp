/*
 * Turns a face name into a file, loads it once per name and answers metrics and glyph bitmaps
 * through stb_truetype. Get finds the path, reads the bytes and keeps the face, or a null after a
 * failure, in a map that lives until the program ends. stb_truetype reports lengths in font units,
 * so the metric getters multiply by Scale(px). They need a face whose valid() is true, since a
 * constructor that returns early leaves info without a parsed font.
 */
#include "engine/ui/Font.hpp"

#include <stb_truetype.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/assets/Assets.hpp"
#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

struct Font::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool valid = false;
    int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

std::string FileNameOf(const std::string& name) {
    if (name == "Book" || name == "Regular" || name == "Sans") return "DejaVuSans.ttf";
    if (name == "Bold") return "DejaVuSans-Bold.ttf";
    return name;  // a file name given directly
}

}  // namespace

std::string Font::PathOf(const std::string& name) {
    const std::string file = FileNameOf(name);
    const std::filesystem::path candidates[] = {
        Assets::Root() / "fonts" / file,
        std::filesystem::path("/usr/share/fonts/truetype/dejavu") / file,
    };
    for (const auto& path : candidates) {
        // The error_code overload makes a path that can't be examined count as not found instead
        // of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path.string();
    }
    return "";
}

Font* Font::Get(const std::string& name) {
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second.get();
    std::unique_ptr<Font> font;
    const std::string path = PathOf(name);
    if (path.empty()) {
        Log::Error("font \"" + name + "\" (" + FileNameOf(name) + ") not found in assets/fonts or the system's DejaVu folder");
    } else {
        std::ifstream in(path, std::ios::binary);
        std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        font = std::make_unique<Font>(std::move(data));
        if (!font->valid()) {
            Log::Error("font file " + path + " is not a TrueType font");
            font.reset();
        }
    }
    Font* result = font.get();
    // A null is stored too, so a later request for the same name gets nullptr from the map without
    // another search or log line.
    fonts[name] = std::move(font);
    return result;
}

Font::Font(std::vector<unsigned char> data) : _impl(std::make_unique<Impl>()) {
    // stbtt_fontinfo keeps a pointer into these bytes, not a copy, so they move into Impl before
    // the init and must stay in place as long as the font lives.
    _impl->data = std::move(data);
    if (_impl->data.empty()) return;
    const int offset = stbtt_GetFontOffsetForIndex(_impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_impl->info, _impl->data.data(), offset)) return;
    stbtt_GetFontVMetrics(&_impl->info, &_impl->ascent, &_impl->descent, &_impl->lineGap);
    _impl->valid = true;
}

Font::~Font() = default;

bool Font::valid() const { return _impl->valid; }

// Pixels per font unit: in a face of 2048 units per em, px = 44 gives 44 / 2048, so an advance of
// 1024 units becomes 22 pixels.
float Font::Scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&_impl->info, px); }
float Font::Ascent(float px) const { return static_cast<float>(_impl->ascent) * Scale(px); }
float Font::Descent(float px) const { return static_cast<float>(_impl->descent) * Scale(px); }
float Font::LineGap(float px) const { return static_cast<float>(_impl->lineGap) * Scale(px); }

float Font::Advance(uint32_t codepoint, float px) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&_impl->info, static_cast<int>(codepoint), &advance, &bearing);
    return static_cast<float>(advance) * Scale(px);
}

float Font::Kerning(uint32_t left, uint32_t right, float px) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&_impl->info, static_cast<int>(left), static_cast<int>(right))) *
           Scale(px);
}

bool Font::HasGlyph(uint32_t codepoint) const {
    // Glyph index 0 is the face's missing-glyph shape.
    return stbtt_FindGlyphIndex(&_impl->info, static_cast<int>(codepoint)) != 0;
}

Font::Bitmap Font::Rasterize(uint32_t codepoint, float px) const {
    Bitmap b;
    const float scale = Scale(px);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&_impl->info, static_cast<int>(codepoint), scale, scale, &x0, &y0, &x1, &y1);
    b.x0 = x0;
    b.y0 = y0;
    b.width = x1 - x0;
    b.height = y1 - y0;
    // Blanks such as space have an empty box; they return zero size and no coverage, which
    // GlyphAtlas::Get takes as nothing to pack.
    if (b.width <= 0 || b.height <= 0) {
        b.width = b.height = 0;
        return b;
    }
    b.coverage.resize(static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
    stbtt_MakeCodepointBitmap(&_impl->info, b.coverage.data(), b.width, b.height, b.width, scale, scale,
                              static_cast<int>(codepoint));
    return b;
}

}  // namespace Skyvane::Engine
