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

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
GameObject::~GameObject() = default;

std::string GameObject::TypeNameOf(const std::type_info& type) {
    auto it = typeNames().find(type.name());
    if (it != typeNames().end()) return it->second;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

void GameObject::SetTypeName(const std::type_info& type, const std::string& name) { typeNames()[type.name()] = name; }

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_ ? transform_->parent() : nullptr;
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (!transform_) return;
    for (Transform* child : transform_->children()) child->gameObject().RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActivation(nowActive);
}

void GameObject::PropagateActivation(bool nowActive) {
    SceneManager::Instance().ActivationChanged(*this, nowActive);
}

void GameObject::Attach(std::shared_ptr<Component> component, std::string typeName, bool updates) {
    component->gameObject_ = this;
    component->typeName_ = std::move(typeName);
    component->updates_ = updates;
    Component& c = *component;
    components_.push_back(std::move(component));
    SceneManager& scenes = SceneManager::Instance();
    scenes.Touch();
    if (auto* t = dynamic_cast<Transform*>(&c); t && !transform_) transform_ = t;
    scenes.Enlist(c);
    if (order_ != 0) scenes.pendingStart_.push_back(&c);
    else scenes.pendingFreeStart_.push_back(std::static_pointer_cast<Component>(c.shared_from_this()));
    if (!scenes.building() && activeInHierarchy() && !c.awoken_) {
        c.awoken_ = true;
        SceneManager::SafeCall(c, "Awake", [&c] { c.Awake(); });
        if (c.enabled_ && !c.IsDestroyed()) {
            c.enabledCalled_ = true;
            SceneManager::SafeCall(c, "OnEnable", [&c] { c.OnEnable(); });
        }
    }
}

}  // namespace Skyvane::Engine
