// GameObject: a named, tagged thing in the scene with a Transform and components.
// Create through SceneManager::Create (or a template); add behaviour with AddComponent<T>().
#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.hpp"
#include "engine/scene/Transform.hpp"

namespace Skyvane::Engine {

class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }

    // Own flag, and whether it and every parent are active.
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy && !IsDestroyed(); }
    void SetActive(bool active);

    Transform& transform() const { return *_transform; }

    // Adds a component. Awake runs at once if the object is active (and not during a scene load).
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component, TypeName<T>(), OverridesUpdate<T>);
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    // Depth first, this object first; inactive children only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || activeInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = _transform; t; t = t->parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }

    // Survives scene loads (applies to the root of its hierarchy).
    bool dontDestroyOnLoad() const { return _dontDestroyOnLoad; }

    // Registered type name of T when known (set by the component registry), else the C++ type name.
    template <class T>
    static std::string TypeName() { return TypeNameOf(typeid(T)); }
    static std::string TypeNameOf(const std::type_info& type);
    static void SetTypeName(const std::type_info& type, const std::string& name);

private:
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    void Attach(std::shared_ptr<Component> component, std::string typeName, bool updates);
    void PropagateActivation(bool nowActive);
    // Recomputes the cached hierarchy flag of this object and everything below it.
    void RefreshActiveInHierarchy();
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (Transform* child : _transform->children()) child->gameObject().CollectInChildren<T>(found, includeInactive);
    }

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = true;   // _activeSelf of this object and every parent, kept up to date
    bool _dontDestroyOnLoad = false;
    uint64_t _order = 0;  // when the scene took it in (0: never); the frame loop updates in this order
    Transform* _transform = nullptr;
    std::vector<std::shared_ptr<Component>> _components;
};

}  // namespace Skyvane::Engine
