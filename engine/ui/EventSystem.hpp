// EventSystem: sends the first touch to the topmost raycast-target widget under it. One finger is one pointer:
// a desktop mouse arrives as a finger too, and the primary mouse button is only finger 0 seen as a button.
// The frame loop calls Process() once per frame after Input is filled and before Update; game code asks IsPointerOverGameObject.
#pragma once

#include <glm/vec2.hpp>

namespace Skyvane::Engine {

class GameObject;

class EventSystem {
public:
    static constexpr int MousePointerId = -1;

    // Press, drag, release and click for the first touch. A press goes to the nearest object at or above the hit
    // widget that has a PointerHandler; a click needs the release over that same object.
    static void Process();

    // Whether the pointer (finger 0, or a hovering desktop mouse) is over a raycast-target UI element. False while
    // no finger touches and no mouse hovers, so a lifted finger never counts as over the UI. After Process() in a
    // frame, both forms answer what was under the pointer when the frame's input was handled, before a click on
    // it changed the screens.
    static bool IsPointerOverGameObject();
    // Whether the touch with this finger id (present this frame) is over a raycast-target UI element.
    static bool IsPointerOverGameObject(int pointerId);

    // The topmost object whose raycast-target graphic contains the point, or nullptr. Inactive objects, disabled
    // graphics and branches under a CanvasGroup with blocksRaycasts off are never hit.
    static GameObject* Raycast(glm::vec2 screenPoint);

    // Forgets presses in progress (tests, scene resets).
    static void Reset();
};

}  // namespace Skyvane::Engine
