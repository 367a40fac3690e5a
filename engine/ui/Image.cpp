/*
 * Draws the shape once or twice: Draw works out the edge colours and, if the shadow isn't fully
 * transparent, sends an offset copy through DrawShape before the shape itself so it lies beneath.
 * DrawShape tries the sprite, then a rounded nine-slice, then a plain rectangle, so a sprite name
 * that isn't found still draws a panel.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

#include "engine/ui/UiBatch.hpp"
#include "engine/ui/UiSprites.hpp"

namespace Skyvane::Engine {

void Image::DrawShape(UiBatch& batch, const UiDrawContext& context, ScreenRect rect, glm::vec4 bottom, glm::vec4 top) const {
    if (const UiSprite* s = sprite.empty() ? nullptr : UiSprites::Get(sprite)) {
        if (preserveAspect && s->size.x > 0 && s->size.y > 0) {
            const float aspect = s->size.x / s->size.y;
            glm::vec2 size = rect.size();
            // Shrinks the side that is too long: a square sprite in a 200x100 rectangle becomes
            // 100x100, centred.
            if (size.x / std::max(size.y, 1e-6f) > aspect) size.x = size.y * aspect;
            else size.y = size.x / aspect;
            const glm::vec2 c = rect.center();
            rect = {c - size * 0.5f, c + size * 0.5f};
        }
        batch.AddRect(s->texture, rect, s->uv, bottom, top);
        return;
    }
    const float radius = cornerRadius * context.scaleFactor * std::min(context.frame.scale.x, context.frame.scale.y);
    if (radius > 0.5f) {
        if (const UiSprite* round = UiSprites::Get("round")) {
            // The disc's quarters are the corners, its middle column and row the stretched edges.
            const float r = std::min(radius, std::min(rect.width(), rect.height()) * 0.5f);
            batch.AddNineSlice(round->texture, rect, round->uv, glm::vec4(r), glm::vec4(0.5f), bottom, top);
            return;
        }
    }
    batch.AddRect(0, rect, {0, 0, 1, 1}, bottom, top);
}

void Image::Draw(UiBatch& batch, const UiDrawContext& context) {
    const ScreenRect rect = context.frame.screen();
    const glm::vec4 bottom = DrawColor(context);
    glm::vec4 top = bottom;
    if (gradient) {
        top = topColor * tint;
        // topColor doesn't pass through DrawColor, so tint and group alpha are applied here;
        // otherwise the top edge would ignore fades.
        top.a *= context.alpha;
    }
    if (shadowColor.a > 0) {
        glm::vec4 shadow = shadowColor;
        // Follows the more opaque edge, so the shadow fades out together with the shape.
        shadow.a *= context.alpha * std::max(bottom.a, top.a);
        const glm::vec2 offset = shadowOffset * context.scaleFactor * context.frame.scale;
        DrawShape(batch, context, {rect.min + offset, rect.max + offset}, shadow, shadow);
    }
    DrawShape(batch, context, rect, bottom, top);
}

}  // namespace Skyvane::Engine
