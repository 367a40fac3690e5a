/*
 * Turns parsed rich text into textured quads and link boxes in two passes. The first measures each
 * character into an Item and cuts the items into Lines; the second moves a pen along each line,
 * fetching glyphs from the atlas and emitting quads. Alignment needs the line widths and the line
 * count, so nothing can be placed before the first pass ends. Build runs both passes again if the
 * atlas generation changed meanwhile.
 */
#include "engine/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/UiSprites.hpp"

namespace Skyvane::Engine {
namespace {

// Line breaks get no item, so index leads back to the character: for "a", a break and "b", the two
// items hold 0 and 2.
struct Item {
    size_t index;
    float advance;
    bool space;
};

struct Line {
    size_t begin, end;  // items [begin, end)
    float width;
};

bool IsSpace(const RichChar& c) { return c.kind == RichChar::Kind::Glyph && (c.codepoint == ' ' || c.codepoint == '\t'); }

// Null for an index past the table; the caller then reserves a square's room but draws nothing.
const UiSprite* SpriteFor(const RichChar& c, const TextSettings& s) {
    const std::vector<std::string>& table = s.spriteTable ? *s.spriteTable : UiSprites::InlineTable();
    if (c.codepoint >= table.size()) return nullptr;
    return UiSprites::Get(table[c.codepoint]);
}

TextLayout BuildOnce(const RichText& text, const TextSettings& s) {
    TextLayout out;
    if (!s.regular) return out;
    const Font& regular = *s.regular;
    const Font& bold = s.bold ? *s.bold : regular;
    const float px = static_cast<float>(s.px);
    // Descent is negative below the baseline, so ascent 30 and descent -8 make a height of 38.
    const float ascent = regular.Ascent(px), descent = regular.Descent(px);
    const float lineHeight = (ascent - descent + regular.LineGap(px)) * s.lineSpacing;
    const float spriteHeight = ascent - descent;

    // Advances, with kerning folded into the later glyph of each pair.
    std::vector<Item> items;
    std::vector<Line> lines;
    uint32_t previous = 0;
    const Font* previousFont = nullptr;
    size_t lineBegin = 0;
    // Trailing spaces are left out of the width, or they would push centred and right-aligned
    // lines to the left.
    auto lineWidth = [&](size_t begin, size_t end) {
        while (end > begin && items[end - 1].space) --end;
        float w = 0;
        for (size_t k = begin; k < end; ++k) w += items[k].advance;
        return w;
    };
    float x = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < text.chars.size(); ++i) {
        const RichChar& c = text.chars[i];
        if (c.kind == RichChar::Kind::LineBreak) {
            lines.push_back({lineBegin, items.size(), lineWidth(lineBegin, items.size())});
            lineBegin = items.size();
            x = 0;
            lastSpace = SIZE_MAX;
            previous = 0;
            continue;
        }
        float advance = 0;
        if (c.kind == RichChar::Kind::Sprite) {
            const UiSprite* sprite = SpriteFor(c, s);
            const float aspect = sprite && sprite->size.y > 0 ? sprite->size.x / sprite->size.y : 1.0f;
            // The extra 0.08 em is split evenly around the sprite when placed: at 50 px, a 60-wide
            // sprite advances 64 and starts 2 past the pen.
            advance = spriteHeight * aspect + px * 0.08f;
            previous = 0;
        } else {
            const Font& font = c.bold ? bold : regular;
            advance = font.Advance(c.codepoint, px);
            // Kerning applies only within one face; breaks and sprites reset the pair by clearing
            // previous.
            if (previous && previousFont == &font) advance += font.Kerning(previous, c.codepoint, px);
            previous = c.codepoint;
            previousFont = &font;
        }
        const bool space = IsSpace(c);
        // Spaces may hang past the edge without causing a break. The last condition keeps a
        // character wider than the box on its own line instead of emitting an empty one before it.
        if (s.wrap && !space && x + advance > s.boxSize.x + 0.01f && items.size() > lineBegin) {
            if (lastSpace != SIZE_MAX && lastSpace >= lineBegin) {
                // The space itself belongs to neither line. With "ab cd" at 10 per character in a
                // box of 45, "d" would reach 50, so items 0 to 1 form a line of width 20 and the
                // next starts at "c" with x = 10.
                lines.push_back({lineBegin, lastSpace, lineWidth(lineBegin, lastSpace)});
                lineBegin = lastSpace + 1;
            } else {
                // With no space to break at, the word is split before the current character.
                lines.push_back({lineBegin, items.size(), lineWidth(lineBegin, items.size())});
                lineBegin = items.size();
            }
            lastSpace = SIZE_MAX;
            x = 0;
            for (size_t k = lineBegin; k < items.size(); ++k) x += items[k].advance;
        }
        if (space) lastSpace = items.size();
        items.push_back({i, advance, space});
        x += advance;
    }
    // Added even when empty, so empty text still counts as one line and size() - 1 below cannot
    // wrap around.
    lines.push_back({lineBegin, items.size(), lineWidth(lineBegin, items.size())});

    const float blockHeight = ascent - descent + lineHeight * static_cast<float>(lines.size() - 1);
    // A block of 60 in a box of 100, aligned to the middle, has its top at 80. A block of 120 gets
    // 110, overflowing equally at both ends.
    const float top = s.boxSize.y - (s.boxSize.y - blockHeight) * VerticalFractionFromTop(s.alignment);
    out.lineCount = static_cast<int>(lines.size());
    out.size.y = blockHeight;
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const int atlasTexture = atlas.texture();
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        out.size.x = std::max(out.size.x, line.width);
        const float baseline = std::round(top - ascent - lineHeight * static_cast<float>(l));
        float pen = (s.boxSize.x - line.width) * HorizontalFraction(s.alignment);
        LinkBox open;
        auto closeLink = [&](float endX) {
            if (open.link >= 0) {
                open.rect.max = {endX, baseline + ascent};
                out.linkBoxes.push_back(open);
                open.link = -1;
            }
        };
        for (size_t k = line.begin; k < line.end; ++k) {
            const RichChar& c = text.chars[items[k].index];
            // Also handles one link directly following another: the first box closes where the
            // second opens.
            if (c.link != open.link) {
                closeLink(pen);
                if (c.link >= 0) {
                    open.link = c.link;
                    open.rect.min = {pen, baseline + descent};
                }
            }
            if (c.kind == RichChar::Kind::Sprite) {
                if (const UiSprite* sprite = SpriteFor(c, s)) {
                    TextQuad q;
                    q.texture = sprite->texture;
                    q.uv = sprite->uv;
                    q.sprite = true;
                    const float w = items[k].advance - px * 0.08f;
                    q.rect.min = {pen + px * 0.04f, baseline + descent};
                    q.rect.max = q.rect.min + glm::vec2(w, spriteHeight);
                    out.quads.push_back(q);
                }
            } else if (!items[k].space) {
                const Font& font = c.bold ? bold : regular;
                const GlyphInfo& g = atlas.Get(font, c.codepoint, s.px);
                if (g.size.x > 0) {
                    TextQuad q;
                    q.texture = atlasTexture;
                    q.uv = g.uv;
                    q.color = c.color;
                    // Only the corner is rounded, which puts the glyph on whole pixels without
                    // stretching it.
                    q.rect.min = glm::round(glm::vec2(pen, baseline) + g.offset);
                    q.rect.max = q.rect.min + g.size;
                    out.quads.push_back(q);
                }
            }
            pen += items[k].advance;
        }
        closeLink(pen);
    }
    return out;
}

}  // namespace

TextLayout TextLayout::Build(const RichText& text, const TextSettings& settings) {
    GlyphAtlas& atlas = GlyphAtlas::Instance();
    const uint64_t before = atlas.generation();
    TextLayout layout = BuildOnce(text, settings);
    // The atlas started over while this text was placed: earlier glyphs point at old spots, so place it again.
    if (atlas.generation() != before) layout = BuildOnce(text, settings);
    return layout;
}

}  // namespace Skyvane::Engine
