// EventSystem: sends the first touch and the mouse to the topmost raycast-target widget under them.
// The frame loop calls Process() once per frame after Input is filled and before Update; game code asks IsPointerOverGameObject.
#pragma once

#include <glm/vec2.hpp>

namespace Skyvane::Engine {

class GameObject;

class EventSystem {
public:
    static constexpr int MousePointerId = -1;

    // Press, drag, release and click for touch 0 and the primary mouse button. A press goes to the nearest object at
    // or above the hit widget that has a PointerHandler; a click needs the release over that same object.
    static void Process();

    // Whether the mouse is over a raycast-target UI element. False until the mouse has been used at all, so a
    // touch-only device never counts its unused mouse as over the UI.
    static bool IsPointerOverGameObject();
    // Whether the touch with this finger id (present this frame) is over a raycast-target UI element.
    static bool IsPointerOverGameObject(int pointerId);

    // The topmost object whose raycast-target graphic contains the point, or nullptr. Inactive objects, disabled
    // graphics and branches under a CanvasGroup with blocksRaycasts off are never hit.
    static GameObject* Raycast(glm::vec2 screenPoint);

    // Forgets presses in progress and whether the mouse was used (tests, scene resets).
    static void Reset();
};

}  // namespace Skyvane::Engine
