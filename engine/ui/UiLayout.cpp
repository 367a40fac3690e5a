#include "engine/ui/UiLayout.hpp"

#include <algorithm>
#include <deque>

#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/UiKind.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {
namespace {

void Visit(const UiNode& node, const UiLayout::Visitor& visit) {
    GameObject& object = *node.object;
    visit(node);
    // Groups place the children before the children are placed, so one walk sees the settled layout.
    bool safeArea = false;
    for (const auto& c : object.components()) {
        const unsigned kinds = UiKind::Of(*c);
        if (!(kinds & (UiKind::LayoutGroup | UiKind::SafeArea)) || c->IsDestroyed()) continue;
        if (kinds & UiKind::SafeArea) safeArea = true;
        if ((kinds & UiKind::LayoutGroup) && c->enabled())
            static_cast<LayoutGroup*>(c.get())->Arrange(node.frame.layout, node.scaleFactor);
    }
    const auto& children = object.transform().children();
    UiNode next = node;
    for (Transform* childTransform : children) {
        GameObject& child = childTransform->gameObject();
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        next.object = &child;
        next.frame = node.frame;
        next.group = node.group;
        // One look at the child's components: its rectangle (the first) and its groups, in order.
        bool placed = false;
        for (const auto& c : child.components()) {
            const unsigned kinds = UiKind::Of(*c);
            if (!(kinds & (UiKind::UiRect | UiKind::CanvasGroup)) || c->IsDestroyed()) continue;
            if ((kinds & UiKind::UiRect) && !placed) {
                const UiRect& rect = static_cast<const UiRect&>(*c);
                const UiFrame parent = safeArea ? SafeArea::FrameForChild(node.frame, rect) : node.frame;
                next.frame = UiRect::Place(parent, rect, node.scaleFactor, glm::vec2(childTransform->localScale()));
                placed = true;
            }
            if ((kinds & UiKind::CanvasGroup) && c->enabled()) static_cast<const CanvasGroup&>(*c).ApplyTo(next.group);
        }
        Visit(next, visit);
    }
}

}  // namespace

std::vector<Canvas*> UiLayout::Canvases() {
    std::vector<Canvas*> canvases;
    Canvases(canvases);
    return canvases;
}

void UiLayout::Canvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* canvas : Canvas::Active())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
    // A stable insertion sort: a handful of canvases, and no buffer to allocate as std::stable_sort would.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->sortingOrder < out[j - 1]->sortingOrder; --j) std::swap(out[j], out[j - 1]);
}

void UiLayout::Walk(Canvas& canvas, const Visitor& visit) {
    UiNode root;
    root.object = &canvas.gameObject();
    root.canvas = &canvas;
    root.frame = Canvas::ScreenFrame();
    root.scaleFactor = canvas.scaleFactor();
    root.group = CanvasGroup::EffectOn(canvas.gameObject());
    Visit(root, visit);
}

void UiLayout::WalkAll(const Visitor& visit) {
    // One list per nesting depth, so a visitor may itself walk the UI; each keeps its room between frames.
    static std::deque<std::vector<Canvas*>> lists;  // a deque: growing it moves no list a walk is using
    static size_t depth = 0;
    if (lists.size() <= depth) lists.resize(depth + 1);
    std::vector<Canvas*>& canvases = lists[depth];
    Canvases(canvases);
    ++depth;
    try {
        for (Canvas* canvas : canvases) Walk(*canvas, visit);
    } catch (...) {
        --depth;
        throw;
    }
    --depth;
}

void UiLayout::Refresh() {
    WalkAll([](const UiNode&) {});
}

}  // namespace Skyvane::Engine
