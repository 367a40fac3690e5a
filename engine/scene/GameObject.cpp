/*
 * Keeps an object's cached active flag right through its hierarchy, attaches components and works
 * out readable type names. SetActive refreshes the flags of the whole subtree first and reports to
 * the SceneManager only if this object's effective state changed. Attach fills in the component's
 * links, enlists it with the SceneManager, queues it for Start and, on an active object outside a
 * scene build, wakes it at once.
 */
#include "engine/scene/GameObject.hpp"

#include <cxxabi.h>

#include <map>

#include "engine/scene/SceneManager.hpp"

namespace Skyvane::Engine {
namespace {
std::map<std::string, std::string>& typeNames() {
    static std::map<std::string, std::string> names;
    return names;
}
}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}
GameObject::~GameObject() = default;

std::string GameObject::TypeNameOf(const std::type_info& type) {
    auto it = typeNames().find(type.name());
    if (it != typeNames().end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates its result with malloc, so it is freed here, after the copy into
    // name. Freeing null does nothing.
    std::free(demangled);
    // Keeps what follows the last "::", so "Skyvane::Engine::Transform" becomes "Transform".
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void GameObject::SetTypeName(const std::type_info& type, const std::string& name) { typeNames()[type.name()] = name; }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = _transform ? _transform->parent() : nullptr;
    // Reads the parent's cached flag instead of climbing to the root, so a parent must be
    // refreshed before its children. The recursion below keeps that order.
    _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
    if (!_transform) return;
    for (Transform* child : _transform->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    // Under an inactive parent both values are false: the object's own flag has changed, but no
    // activation is reported.
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    SceneManager::Instance().ActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::shared_ptr<Component> component, std::string typeName, bool updates) {
    component->_gameObject = this;
    component->_typeName = std::move(typeName);
    component->_updates = updates;
    Component& c = *component;
    _components.push_back(std::move(component));
    SceneManager& scenes = SceneManager::Instance();
    scenes.Touch();
    // The first Transform attached becomes the object's transform, and it is set before any hook
    // can ask for it.
    if (auto* t = dynamic_cast<Transform*>(&c); t && !_transform) _transform = t;
    scenes.Enlist(c);
    // An object the scene has not taken in (_order 0) queues a shared pointer, which keeps the
    // component alive while it waits.
    if (_order != 0) scenes._pendingStart.push_back(&c);
    else scenes._pendingFreeStart.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
    if (!scenes.building() && activeInHierarchy() && !c._awoken) {
        c._awoken = true;
        SceneManager::SafeCall(c, "Awake", [&c] { c.Awake(); });
        // Checked only after Awake, which may have disabled or destroyed the component.
        if (c._enabled && !c.IsDestroyed()) {
            c._enabledCalled = true;
            SceneManager::SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
        }
    }
}

}  // namespace Skyvane::Engine
