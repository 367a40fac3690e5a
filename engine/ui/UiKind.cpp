/*
 * Works out a component's UI roles as a bit mask by casting it once to each role class. Learn runs
 * when the component's own cached field is still unset and stores the mask there; OfClass keeps
 * one mask per concrete class, so further components of that class cost a short search instead of
 * the casts.
 */
#include "engine/ui/UiKind.hpp"

#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/LayoutElement.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/SafeArea.hpp"
#include "engine/ui/UiRect.hpp"
#include "engine/scene/Component.hpp"

namespace Skyvane::Engine {

unsigned UiKind::Learn(const Component& c) {
    c.roleCache() = OfClass(c);
    return c.roleCache();
}

unsigned UiKind::OfClass(const Component& c) {
    // Keyed by the type_info's address: comparing addresses is cheap, and a type seen under two addresses
    // only costs a second entry.
    static std::vector<std::pair<const std::type_info*, unsigned>> cache;
    // Component is polymorphic, so typeid yields the object's real class, not Component.
    const std::type_info* type = &typeid(c);
    for (const auto& [t, kinds] : cache)
        if (t == type) return kinds;
    unsigned kinds = 0;
    // The full qualification is needed because plain Graphic here names the enum bit. The tests
    // are independent, so one class can carry several bits.
    if (dynamic_cast<const Skyvane::Engine::Graphic*>(&c)) kinds |= Graphic;
    if (dynamic_cast<const Skyvane::Engine::LayoutGroup*>(&c)) kinds |= LayoutGroup;
    if (dynamic_cast<const Skyvane::Engine::CanvasGroup*>(&c)) kinds |= CanvasGroup;
    if (dynamic_cast<const Skyvane::Engine::PointerHandler*>(&c)) kinds |= PointerHandler;
    if (dynamic_cast<const Skyvane::Engine::UiRect*>(&c)) kinds |= UiRect;
    if (dynamic_cast<const Skyvane::Engine::Canvas*>(&c)) kinds |= Canvas;
    if (dynamic_cast<const Skyvane::Engine::LayoutElement*>(&c)) kinds |= LayoutElement;
    if (dynamic_cast<const Skyvane::Engine::SafeArea*>(&c)) kinds |= SafeArea;
    cache.emplace_back(type, kinds);
    return kinds;
}

}  // namespace Skyvane::Engine
