// Font: one TrueType face (DejaVu Sans Bold or Book) read with stb_truetype: metrics, advances, glyph bitmaps.
// Font::Get("Bold") / Font::Get("Book"); sizes are pixels per em. Looks in assets/fonts/ first, then the system's DejaVu folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Skyvane::Engine {

class Font {
public:
    // A rasterised glyph: coverage bytes, rows top-down, and where the box sits relative to the pen on the baseline
    // (x0, y0 = top-left corner; y measured downward, as stb_truetype reports it).
    struct Bitmap {
        int width = 0, height = 0;
        int x0 = 0, y0 = 0;
        std::vector<uint8_t> coverage;
    };

    // The named face ("Bold", "Book"), loaded once; nullptr (logged once) when its file cannot be read.
    static Font* Get(const std::string& name);
    // Where the named face's file was found, or "" when it was not.
    static std::string PathOf(const std::string& name);

    explicit Font(std::vector<unsigned char> data);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool valid() const;
    // Distance above the baseline, below it (negative) and the extra gap between lines, in pixels.
    float Ascent(float px) const;
    float Descent(float px) const;
    float LineGap(float px) const;
    float Advance(uint32_t codepoint, float px) const;
    float Kerning(uint32_t left, uint32_t right, float px) const;
    bool HasGlyph(uint32_t codepoint) const;
    Bitmap Rasterize(uint32_t codepoint, float px) const;

private:
    float Scale(float px) const;
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Skyvane::Engine
