// Button: runs its listeners when pressed and released on it while interactable.
// button.AddListener([]{ ... }); scene files may name registered methods in "onClick" (see UiCall).
#pragma once

#include <functional>
#include <vector>

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiCall.hpp"

namespace Skyvane::Engine {

class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    // Actions from the scene file, run after the listeners.
    std::vector<UiCall> onClickCalls;
    // Runs on every press a player makes on any interactable button, before its listeners; the game sets it
    // once at start-up (its click sound), so this module needs no sound of its own.
    static inline std::function<void()> onAnyClick;

    template <class F>
    void Reflect(F& f) {
        ReflectSelectable(f);
        f("onClick", onClickCalls);
    }

    void AddListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
    void RemoveAllListeners() { onClick.clear(); }
    // Runs every listener and scene action now (a failing one is logged; the rest still run).
    void Invoke();

    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Skyvane::Engine
