// PointerHandler: what a component implements to hear the pointer (press, release, click, drag) from the EventSystem.
// class OpenLinks : public Component, public PointerHandler { void OnPointerClick(const PointerEventData& e) override; };
#pragma once

#include <glm/vec2.hpp>

namespace Skyvane::Engine {

struct PointerEventData {
    int pointerId = 0;             // the finger id of the touch (a desktop mouse is a finger too)
    glm::vec2 position{0.0f};      // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f}; // where the press began
    glm::vec2 delta{0.0f};         // movement since the last event of this press
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    // The pointer went down on this object (or a child without handlers of its own).
    virtual void OnPointerDown(const PointerEventData& event) {}
    // The pointer that went down here was released (anywhere) or cancelled.
    virtual void OnPointerUp(const PointerEventData& event) {}
    // Pressed and released on this same object.
    virtual void OnPointerClick(const PointerEventData& event) {}
    // The pointer that went down here moved while held.
    virtual void OnDrag(const PointerEventData& event) {}
};

}  // namespace Skyvane::Engine
