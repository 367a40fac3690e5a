#include "engine/ui/EventSystem.hpp"

#include <utility>
#include <vector>

#include "engine/scene/Input.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/scene/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandler.hpp"
#include "engine/ui/UiKind.hpp"
#include "engine/ui/UiLayout.hpp"

namespace Skyvane::Engine {
namespace {

struct Press {
    bool active = false;
    Ref<GameObject> target;
    PointerEventData event;
};

// A graphic that takes hits, where the frame's one walk of the UI placed it.
struct HitTarget {
    GameObject* object = nullptr;
    Graphic* graphic = nullptr;
    UiFrame frame;
};

// The hit targets of one walk, in drawing order, and the frame and scene they were walked in.
struct HitTargets {
    std::vector<HitTarget> list;
    long long frame = -1;
    uint64_t sceneVersion = 0;
};

struct State {
    Press touch;
    int touchFinger = 0;
    // What lay under each pointer when this frame's input was handled, before any click changed the screens:
    // a tap whose press and release share a frame must still count as over the button it closed.
    long long frame = -1;
    std::vector<std::pair<int, bool>> fingersOverUi;
    bool mouseOverUi = false;
    HitTargets targets;
};

State& state() {
    static State s;
    return s;
}

// Walks the UI once, laying it out and listing its hit targets.
void WalkHitTargets() {
    HitTargets& targets = state().targets;
    targets.list.clear();
    UiLayout::WalkAll([&targets](const UiNode& node) {
        if (!node.group.blocksRaycasts) return;
        for (const auto& c : node.object->components()) {
            if (!(UiKind::Of(*c) & UiKind::Graphic) || c->IsDestroyed() || !c->enabled()) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            if (graphic->raycastTarget) targets.list.push_back(HitTarget{node.object, graphic, node.frame});
        }
    });
    targets.frame = static_cast<long long>(Time::frameCount());
    targets.sceneVersion = SceneManager::Instance().version();
}

// The list of this frame's walk, walked again only when objects came, went or flipped since.
const std::vector<HitTarget>& CurrentHitTargets() {
    const HitTargets& targets = state().targets;
    if (targets.frame != static_cast<long long>(Time::frameCount()) ||
        targets.sceneVersion != SceneManager::Instance().version())
        WalkHitTargets();
    return targets.list;
}

// The object that takes a press on `hit`: the nearest one at or above it with an enabled handler.
GameObject* HandlerObject(GameObject* hit) {
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if ((UiKind::Of(*c) & UiKind::PointerHandler) && !c->IsDestroyed() && c->enabled()) return &t->gameObject();
    }
    return nullptr;
}

template <class Fn>
void ForHandlers(GameObject& object, const char* what, Fn fn) {
    auto components = object.components();  // a handler may add or remove components
    for (const auto& c : components) {
        if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<PointerHandler*>(c.get())) SceneManager::SafeCall(*c, what, [&] { fn(*handler); });
    }
}

void Down(Press& press, int pointerId, glm::vec2 position) {
    press = Press{};
    press.active = true;
    press.event.pointerId = pointerId;
    press.event.position = press.event.pressPosition = position;
    GameObject* target = HandlerObject(EventSystem::Raycast(position));
    if (!target) return;
    press.target = Ref<GameObject>(target);
    ForHandlers(*target, "OnPointerDown", [&](PointerHandler& h) { h.OnPointerDown(press.event); });
}

void Drag(Press& press, glm::vec2 position) {
    if (!press.active) return;
    press.event.delta = position - press.event.position;
    press.event.position = position;
    if (press.event.delta == glm::vec2(0.0f)) return;
    if (GameObject* target = press.target.get())
        if (target->activeInHierarchy()) ForHandlers(*target, "OnDrag", [&](PointerHandler& h) { h.OnDrag(press.event); });
}

void Up(Press& press, glm::vec2 position, bool allowClick) {
    if (!press.active) return;
    press.event.delta = position - press.event.position;
    press.event.position = position;
    Press ended = press;
    press = Press{};
    GameObject* target = ended.target.get();
    if (!target) return;
    ForHandlers(*target, "OnPointerUp", [&](PointerHandler& h) { h.OnPointerUp(ended.event); });
    if (!allowClick || !IsAlive(target) || !target->activeInHierarchy()) return;
    if (HandlerObject(EventSystem::Raycast(position)) != target) return;
    ForHandlers(*target, "OnPointerClick", [&](PointerHandler& h) { h.OnPointerClick(ended.event); });
}

void ProcessTouch() {
    State& s = state();
    const std::vector<Touch>& touches = Input::touches();
    if (s.touch.active) {
        const Touch* routed = nullptr;
        for (const Touch& t : touches)
            if (t.fingerId == s.touchFinger) routed = &t;
        if (!routed) {
            Up(s.touch, s.touch.event.position, false);  // vanished without an end: a cancel
        } else {
            switch (routed->phase) {
                case TouchPhase::Moved: Drag(s.touch, routed->position); break;
                case TouchPhase::Ended: Up(s.touch, routed->position, true); break;
                case TouchPhase::Canceled: Up(s.touch, routed->position, false); break;
                case TouchPhase::Began:  // the finger id came back as a new touch
                    Up(s.touch, s.touch.event.position, false);
                    Down(s.touch, routed->fingerId, routed->position);
                    break;
                case TouchPhase::Stationary: break;
            }
            return;
        }
    }
    if (touches.empty()) return;
    const Touch& first = touches.front();
    if (first.phase == TouchPhase::Began) {
        s.touchFinger = first.fingerId;
        Down(s.touch, first.fingerId, first.position);
    } else if (first.phase == TouchPhase::Ended) {
        // Down and up within one frame: a tap.
        s.touchFinger = first.fingerId;
        Down(s.touch, first.fingerId, first.position);
        Up(s.touch, first.position, true);
    }
}

}  // namespace

void EventSystem::Process() {
    // The frame's one walk of the UI: it settles the layout, and every hit test of the frame reads its list.
    WalkHitTargets();
    State& s = state();
    s.frame = Time::frameCount();
    s.fingersOverUi.clear();
    s.mouseOverUi = false;
    for (const Touch& t : Input::touches()) {
        s.fingersOverUi.emplace_back(t.fingerId, Raycast(t.position) != nullptr);
        // The pointer is finger 0 while it touches: one raycast serves both.
        if (t.fingerId == Input::PrimaryFinger) s.mouseOverUi = s.fingersOverUi.back().second;
    }
    if (Input::mousePresent() && !Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0))
        s.mouseOverUi = Raycast(Input::mousePosition()) != nullptr;  // a hovering desktop mouse
    // Touches only: the primary mouse button is finger 0 seen as a button, never a pointer of its own.
    ProcessTouch();
}

GameObject* EventSystem::Raycast(glm::vec2 screenPoint) {
    const std::vector<HitTarget>& targets = CurrentHitTargets();
    // Later in drawing order is on top. A graphic switched off since the walk no longer takes hits.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
        const Graphic& graphic = *it->graphic;
        if (graphic.IsDestroyed() || !graphic.enabled() || !graphic.raycastTarget) continue;
        if (graphic.HitTest(screenPoint, it->frame)) return it->object;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
    const State& s = state();
    if (s.frame == Time::frameCount()) return s.mouseOverUi;
    return Input::mousePresent() && Raycast(Input::mousePosition()) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
    if (pointerId == MousePointerId) return IsPointerOverGameObject();
    const State& s = state();
    if (s.frame == Time::frameCount()) {
        for (const auto& [finger, over] : s.fingersOverUi)
            if (finger == pointerId) return over;
    }
    for (const Touch& t : Input::touches())
        if (t.fingerId == pointerId) return Raycast(t.position) != nullptr;
    return false;
}

void EventSystem::Reset() { state() = State{}; }

}  // namespace Skyvane::Engine
