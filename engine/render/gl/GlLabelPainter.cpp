/*
 * Lays out each label as one unwrapped line of bold text and appends its glyph rectangles to the
 * draw list through one shared batch. A label is laid out once, then its quads are replayed:
 * shifted copies for the outline first, the unshifted face last, so the face lies on top. Labels
 * are added in input order, so later ones cover earlier ones.
 */
#include "engine/render/gl/GlLabelPainter.hpp"

#include <cmath>

#include "engine/ui/Font.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/UiBatch.hpp"

namespace Skyvane::Engine::Gl {

void GlLabelPainter::Build(const std::vector<WorldLabel>& labels, UiDrawList& out) {
    out.vertices.clear();
    out.indices.clear();
    out.commands.clear();
    if (labels.empty()) return;
    const Font* bold = Font::Get("Bold");
    if (!bold) return;
    GlyphAtlas::Instance().texture();
    UiBatch batch(out);
    for (const WorldLabel& label : labels) {
        TextSettings settings;
        settings.regular = bold;
        settings.bold = bold;
        settings.px = std::max(1, static_cast<int>(std::lround(label.fontSize)));
        settings.alignment = UiAlignment::MiddleCenter;
        settings.wrap = false;
        // With wrapping off the box only serves for centring: font size 32 gives 640 by 64, and
        // the origin lies 320 left of and 32 above the label's screen position.
        settings.boxSize = glm::vec2(label.fontSize * 20.0f, label.fontSize * 2.0f);
        TextLayout layout = TextLayout::Build(RichText::Parse(label.text), settings);
        const glm::vec2 origin = label.screenPosition - settings.boxSize * 0.5f;
        auto draw = [&](glm::vec2 offset, const glm::vec4& color, bool outline) {
            for (const TextQuad& q : layout.quads) {
                // Sprites keep their own colours and take only the alpha. A colour set in the rich
                // text applies to the face alone, or the outline would merge with it.
                glm::vec4 c = q.sprite ? glm::vec4(1, 1, 1, color.a) : (q.color && !outline ? *q.color : color);
                batch.AddRect(q.texture, ScreenRect{origin + offset + q.rect.min, origin + offset + q.rect.max}, q.uv, c);
            }
        };
        // An outline of eight shifted copies keeps the text readable over sky and ground alike.
        if (label.outlineColor.a > 0.0f) {
            // Size 32 shifts the copies by 2; size 12 would give 0.75 and is raised to 1.
            float d = std::max(1.0f, label.fontSize / 16.0f);
            for (int i = 0; i < 8; ++i) {
                float a = 0.7853982f * static_cast<float>(i);
                draw(glm::vec2(std::cos(a), std::sin(a)) * d, label.outlineColor, true);
            }
        }
        draw(glm::vec2(0.0f), label.color, false);
    }
}

}  // namespace Skyvane::Engine::Gl
