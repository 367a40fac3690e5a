// TapTarget: an invisible area (usually the whole screen) that runs its listeners on a tap, e.g. to dismiss a screen.
// Stretch its UiRect over the parent; target.AddListener(fn) or "onTap" actions in the scene file.
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiCall.hpp"

namespace Skyvane::Engine {

class TapTarget : public Graphic, public PointerHandler {
public:
    std::vector<std::function<void()>> onTap;
    std::vector<UiCall> onTapCalls;

    template <class F>
    void Reflect(F& f) {
        ReflectGraphic(f);
        f("onTap", onTapCalls);
    }

    void AddListener(std::function<void()> listener) { onTap.push_back(std::move(listener)); }
    void RemoveAllListeners() { onTap.clear(); }
    void Invoke();

    // Draws nothing: it only catches the pointer.
    void Draw(UiBatch&, const UiDrawContext&) override {}
    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Skyvane::Engine
