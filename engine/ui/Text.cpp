/*
 * Keeps a label's parsed markup and placed glyphs cached, and answers drawing, link lookup and
 * measuring from that one cache. Queries take the box and scale from the object's UiRect and Draw
 * takes them from its context, but both go through LayoutFor, which parses or rebuilds only when
 * an input has changed. Positions come back relative to the box's corner, so the frame's minimum
 * is added before mapping to the screen.
 */
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.hpp"
#include "engine/ui/GlyphAtlas.hpp"
#include "engine/ui/UiBatch.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {

// The result refers to the cached member, so a later call with other inputs changes what the
// caller sees.
const TextLayout& Text::LayoutFor(glm::vec2 boxSize, float sf) {
    if (!_parsed || _parsedText != text) {
        _rich = RichText::Parse(text);
        _parsedText = text;
        _parsed = true;
    }
    Key key;
    key.text = text;
    key.font = font;
    // fontSize 48 at sf 1.5 gives 72 pixels; the clamp keeps a tiny scale from reaching 0.
    key.px = std::clamp(static_cast<int>(std::lround(fontSize * sf)), 1, 512);
    key.lineSpacing = lineSpacing;
    key.alignment = alignment;
    key.wrap = wrap;
    key.box = boxSize;
    key.sprites = sprites;
    GlyphAtlas::Instance().texture();  // (re)creates the atlas first, so its generation is current
    key.atlasGeneration = GlyphAtlas::Instance().generation();
    if (_hasLayout && key == _key) return _layout;
    TextSettings settings;
    settings.regular = Font::Get(font);
    settings.bold = Font::Get("Bold");
    settings.px = key.px;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    settings.wrap = wrap;
    settings.boxSize = boxSize;
    settings.spriteTable = sprites.empty() ? nullptr : &sprites;
    _layout = TextLayout::Build(_rich, settings);
    // Building may itself restart the atlas. Keeping the earlier generation in the key would make
    // the next call rebuild for nothing.
    key.atlasGeneration = GlyphAtlas::Instance().generation();
    _key = key;
    _hasLayout = true;
    return _layout;
}

const TextLayout& Text::CurrentLayout() {
    const UiFrame frame = UiRect::FrameOf(gameObject());
    float sf = 1.0f;
    if (const UiRect* rect = gameObject().GetComponent<UiRect>()) sf = rect->scaleFactor();
    return LayoutFor(frame.layout.size(), sf);
}

int Text::FindLinkAt(glm::vec2 screenPoint) {
    const UiFrame frame = UiRect::FrameOf(gameObject());
    const TextLayout& layout = CurrentLayout();
    for (const LinkBox& box : layout.linkBoxes) {
        const ScreenRect r{frame.layout.min + box.rect.min, frame.layout.min + box.rect.max};
        if (frame.ToScreen(r).Contains(screenPoint)) return box.link;
    }
    return -1;
}

std::string Text::LinkIdAt(glm::vec2 screenPoint) {
    const int link = FindLinkAt(screenPoint);
    return link >= 0 ? _rich.links.at(static_cast<size_t>(link)) : std::string();
}

const std::vector<std::string>& Text::linkIds() {
    // Called for its side effect: it parses the markup again if the text has changed.
    CurrentLayout();
    return _rich.links;
}

std::string Text::plainText() {
    CurrentLayout();
    return _rich.PlainText();
}

glm::vec2 Text::preferredSize() {
    float sf = 1.0f;
    if (const UiRect* rect = gameObject().GetComponent<UiRect>()) sf = rect->scaleFactor();
    // The layout is in pixels, so 300 wide at sf 1.5 is 200 layout units.
    return CurrentLayout().size / sf;
}

int Text::lineCount() { return CurrentLayout().lineCount; }

void Text::Draw(UiBatch& batch, const UiDrawContext& context) {
    const TextLayout& layout = LayoutFor(context.frame.layout.size(), context.scaleFactor);
    const glm::vec4 base = DrawColor(context);
    const glm::vec2 origin = context.frame.layout.min;
    for (const TextQuad& q : layout.quads) {
        glm::vec4 c = base;
        // White leaves a sprite's colours alone, while a <color> replaces the label's colour but
        // still takes its tint and fade.
        if (q.sprite) c = glm::vec4(1.0f, 1.0f, 1.0f, base.a);
        else if (q.color) c = glm::vec4(glm::vec3(*q.color) * glm::vec3(tint), q.color->a * base.a);
        const ScreenRect r = context.frame.ToScreen(ScreenRect{origin + q.rect.min, origin + q.rect.max});
        batch.AddRect(q.texture, r, q.uv, c);
    }
}

}  // namespace Skyvane::Engine
