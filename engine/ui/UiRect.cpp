/*
 * Computes where a rectangle lies by walking up to the root canvas and placing each UiRect inside
 * its parent's frame on the way back down. Place holds the arithmetic; frame, screenRect,
 * screenPosition and size derive from it, and the setters invert it. Nothing is cached, so results
 * follow the current fields, and each query costs a walk up the hierarchy.
 */
#include "engine/ui/UiRect.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/SafeArea.hpp"

namespace Skyvane::Engine {
namespace {

bool IsRootCanvasObject(const GameObject& object) {
    const Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

// The frame children of object are placed in.
UiFrame ChildFrame(const GameObject& object, float sf) {
    // Ends the recursion: a root canvas fills the screen, whatever UiRect it may carry itself.
    if (IsRootCanvasObject(object)) return Canvas::ScreenFrame();
    UiFrame parent = Canvas::ScreenFrame();
    const Transform* p = object.transform().parent();
    if (p) parent = ChildFrame(p->gameObject(), sf);
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        if (p && p->gameObject().GetComponent<SafeArea>()) parent = SafeArea::FrameForChild(parent, *rect);
        return UiRect::Place(parent, *rect, sf, glm::vec2(object.transform().localScale()));
    }
    return parent;
}

}  // namespace

UiFrame UiRect::Place(const UiFrame& parent, const UiRect& rect, float sf, glm::vec2 localScale) {
    const ScreenRect& p = parent.layout;
    const glm::vec2 parentSize = p.size();
    // With a parent 400 wide, anchors 0 and 1, sizeDelta -20 and sf 2, the width is 400 - 40 =
    // 360. A centred pivot then sits at 200 and the rectangle spans 20 to 380.
    const glm::vec2 size = parentSize * (rect.anchorMax - rect.anchorMin) + rect.sizeDelta * sf;
    const glm::vec2 anchorRef = p.min + parentSize * (rect.anchorMin + (rect.anchorMax - rect.anchorMin) * rect.pivot);
    const glm::vec2 pivotPos = anchorRef + rect.anchoredPosition * sf;
    UiFrame frame;
    frame.layout.min = pivotPos - size * rect.pivot;
    frame.layout.max = frame.layout.min + size;
    // screen = parent(pivot + (p - pivot) * s)
    frame.scale = parent.scale * localScale;
    // Keeps the pivot fixed under scaling: pivot 200 and scale 1.5 in an unscaled parent give
    // offset -100, and -100 + 1.5 * 200 is 200 again.
    frame.offset = parent.offset + parent.scale * (pivotPos * (glm::vec2(1.0f) - localScale));
    return frame;
}

UiFrame UiRect::FrameOf(const GameObject& object) {
    const Canvas* c = Canvas::RootOf(object);
    return ChildFrame(object, c ? c->scaleFactor() : 1.0f);
}

UiFrame UiRect::frame() const { return FrameOf(gameObject()); }

ScreenRect UiRect::screenRect() const { return frame().screen(); }

glm::vec2 UiRect::screenPosition() const {
    UiFrame f = frame();
    return f.ToScreen(f.layout.min + f.layout.size() * pivot);
}

void UiRect::SetScreenPosition(glm::vec2 screenPoint) {
    const glm::vec2 now = screenPosition();
    // The parent's map turns a layout offset into screen pixels; undo it and the canvas scale.
    glm::vec2 parentScale{1.0f};
    // Takes the parent's scale, not this object's own, since an object's own scale leaves its
    // pivot where it is.
    if (const Transform* p = transform().parent()) parentScale = FrameOf(p->gameObject()).scale;
    anchoredPosition += (screenPoint - now) / (parentScale * scaleFactor());
}

glm::vec2 UiRect::size() const { return frame().layout.size() / scaleFactor(); }

void UiRect::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    const int i = static_cast<int>(axis);
    // The anchor box's share of the size stays constant, so the whole difference goes into
    // sizeDelta: from size 180 with sizeDelta -20, asking for 200 gives sizeDelta 0.
    sizeDelta[i] += newSize - size()[i];
}

float UiRect::scaleFactor() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

UiRect* UiRect::parentRect() const {
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        // Checked before the UiRect lookup, so a rectangle on the root canvas object is not
        // reported as a parent.
        if (IsRootCanvasObject(t->gameObject())) return nullptr;
        if (UiRect* r = t->gameObject().GetComponent<UiRect>()) return r;
    }
    return nullptr;
}

Canvas* UiRect::canvas() const { return Canvas::RootOf(gameObject()); }

}  // namespace Skyvane::Engine
