// UiLayout: walks the live UI in drawing order, placing every widget and applying layout groups on the way.
// The renderer and the event system walk it each frame; call Refresh() to settle layout groups from game code at once.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/UiGeometry.hpp"

namespace Skyvane::Engine {

class Canvas;
class GameObject;

// One active object of a canvas as the walk reaches it.
struct UiNode {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    UiFrame frame;                 // the object's own rectangle (or its parent's when it has no UiRect)
    CanvasGroup::Effect group;     // groups of the object and everything above it
    float scaleFactor = 1.0f;
};

class UiLayout {
public:
    using Visitor = std::function<void(const UiNode&)>;

    // Outermost canvases that are active and enabled, in drawing order: ascending sortingOrder, ties by age.
    static std::vector<Canvas*> Canvases();
    // The same into `out`, reusing its room.
    static void Canvases(std::vector<Canvas*>& out);
    // Depth first, parents before children, siblings in order (later ones draw on top); inactive objects and
    // their children are skipped. The visitor must not add, remove or re-parent objects.
    static void Walk(Canvas& canvas, const Visitor& visit);
    // Every canvas in drawing order.
    static void WalkAll(const Visitor& visit);
    // Applies every layout group now.
    static void Refresh();
};

}  // namespace Skyvane::Engine
