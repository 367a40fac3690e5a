/*
 * Works out the scale from layout units to screen pixels and keeps the list of enabled canvases.
 * The root canvas is looked up along the parent chain at each call, so moving an object to another
 * parent needs no bookkeeping here.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Input.hpp"

namespace Skyvane::Engine {

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Display::width()), h = static_cast<float>(Display::height());
    if (w <= 0 || h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
    // On a 1080x2400 screen with the default reference, byWidth is 1 and byHeight 1.25: Expand
    // takes 1, Shrink 1.25, and a match of 0.5 gives about 1.118.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending the logarithms keeps a 2x wider and 2x shorter screen at scale 1 for match 0.5.
    const float logW = std::log2(byWidth), logH = std::log2(byHeight);
    return std::exp2(logW + (logH - logW) * match);
}

UiFrame Canvas::ScreenFrame() {
    UiFrame frame;
    frame.layout.max = {static_cast<float>(Display::width()), static_cast<float>(Display::height())};
    return frame;
}

bool Canvas::isRootCanvas() const { return RootOf(gameObject()) == this; }

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    // Each hit replaces the one below it, so the outermost canvas is what remains.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::OnEnable() {
    if (std::find(_active.begin(), _active.end(), this) == _active.end()) _active.push_back(this);
}

void Canvas::OnDisable() { std::erase(_active, this); }

}  // namespace Skyvane::Engine
