/*
 * Each UpdateNavigator call searches the collectibles by time, then hands the chosen one's height
 * difference, icon and direction to the setters. With nothing to point at it switches its whole
 * object off, and a later call can switch it on again.
 */
#include "game/ui/ItemNavigator.hpp"

#include <cmath>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"
#include "game/ui/CollectibleView.hpp"
#include "game/ui/GeneralNumber.hpp"

namespace Skyvane {

void ItemNavigator::Start() { SetArrow(ArrowState::none); }

void ItemNavigator::SetIcon(const std::string& picture) {
    if (icon) icon->SetSprite(picture);
}

void ItemNavigator::SetArrow(ArrowState state) {
    bool top = false, bottom = false;
    switch (state) {
        case ArrowState::none: break;
        case ArrowState::up: top = true; break;
        case ArrowState::down: bottom = true; break;
        case ArrowState::both: top = bottom = true; break;
        default: return;
    }
    if (topArrow) topArrow->gameObject().SetActive(top);
    if (bottomArrow) bottomArrow->gameObject().SetActive(bottom);
}

float ItemNavigator::ShownDistance(float value) {
    // Two decimals, a half going to the even neighbour, worked in double as the label's number is.
    const double scaled = static_cast<double>(value) * 100.0;
    // A height of 0.125 scales to 12.5 and gives 0.12, while 0.375 scales to 37.5 and gives 0.38.
    const double rounded = std::nearbyint(scaled) / 100.0;  // the default rounding mode is to nearest, ties to even
    return std::fabs(static_cast<float>(rounded));
}

void ItemNavigator::SetDistance(float value) {
    Engine::Text* label = distance.get();
    if (!label) return;
    const float shown = ShownDistance(value);
    // The label's text is compared too, so a label that other code has changed is written again.
    if (label == _shownOn && shown == _shownValue && label->text == _shownText) return;
    _shownText = GeneralNumber(shown) + " M";
    _shownOn = label;
    _shownValue = shown;
    label->SetText(_shownText);
}

void ItemNavigator::UpdateNavigator(float birdY, float birdTime) {
    const Item* next = nullptr;
    // The first match is the nearest item ahead only because the list ascends by time.
    for (const Item& item : collectibles)
        if (item.time > birdTime) {
            next = &item;
            break;
        }
    // The search goes by time alone: if the item found has lost its view, the navigator hides
    // until the bird has passed it, and does not skip to the following one.
    CollectibleView* view = next ? next->collectibleView.get() : nullptr;
    if (!view) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    const float dy = view->transform().position().y - birdY;
    SetDistance(dy);
    SetIcon(view->Icon);
    SetArrow(dy > 0.0f ? ArrowState::up : ArrowState::down);
}

}  // namespace Skyvane
