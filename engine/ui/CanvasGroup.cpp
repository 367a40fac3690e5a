/*
 * Folds the groups on an object and its ancestors into one Effect. EffectOn recurses up to the
 * root and applies the levels from there down, while a caller that already holds the parent's
 * effect can use Combine alone.
 */
#include "engine/ui/CanvasGroup.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiKind.hpp"

namespace Skyvane::Engine {

CanvasGroup::Effect CanvasGroup::Combine(Effect parent, const GameObject& object) {
    for (const auto& c : object.components()) {
        // The kind bit must be tested first, because the static_cast below checks nothing.
        if (!(UiKind::Of(*c) & UiKind::CanvasGroup) || c->IsDestroyed() || !c->enabled()) continue;
        static_cast<const CanvasGroup*>(c.get())->ApplyTo(parent);
    }
    return parent;
}

void CanvasGroup::ApplyTo(Effect& effect) const {
    effect.alpha *= std::clamp(alpha, 0.0f, 1.0f);
    effect.interactable = effect.interactable && interactable;
    effect.blocksRaycasts = effect.blocksRaycasts && blocksRaycasts;
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect parent;
    if (const Transform* p = object.transform().parent()) parent = EffectOn(p->gameObject());
    return Combine(parent, object);
}

}  // namespace Skyvane::Engine
