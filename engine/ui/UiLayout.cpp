#include "engine/ui/UiLayout.hpp"

#include <algorithm>

#include "engine/scene/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/UiKind.hpp"
#include "engine/ui/UiRect.hpp"

namespace Skyvane::Engine {
namespace {

void Visit(UiNode node, const UiLayout::Visitor& visit) {
    GameObject& object = *node.object;
    visit(node);
    // Groups place the children before the children are placed, so one walk sees the settled layout.
    for (const auto& c : object.components())
        if ((UiKind::Of(*c) & UiKind::LayoutGroup) && !c->IsDestroyed() && c->enabled())
            static_cast<LayoutGroup*>(c.get())->Arrange(node.frame.layout, node.scaleFactor);
    const auto& children = object.transform().children();
    for (Transform* childTransform : children) {
        GameObject& child = childTransform->gameObject();
        if (!child.activeSelf() || child.IsDestroyed()) continue;
        UiNode next = node;
        next.object = &child;
        for (const auto& c : child.components())
            if ((UiKind::Of(*c) & UiKind::UiRect) && !c->IsDestroyed()) {
                next.frame = UiRect::Place(node.frame, static_cast<const UiRect&>(*c), node.scaleFactor,
                                           glm::vec2(childTransform->localScale()));
                break;
            }
        next.group = CanvasGroup::Combine(node.group, child);
        Visit(next, visit);
    }
}

}  // namespace

std::vector<Canvas*> UiLayout::Canvases() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Canvas::Active())
        if (canvas->isActiveAndEnabled() && canvas->isRootCanvas()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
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
    for (Canvas* canvas : Canvases()) Walk(*canvas, visit);
}

void UiLayout::Refresh() {
    WalkAll([](const UiNode&) {});
}

}  // namespace Skyvane::Engine
