// Component: behaviour attached to a GameObject, called by the frame loop.
// Override Awake/Start/Update/OnDestroy (and the contact hooks); start routines with StartRoutine.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.hpp"
#include "engine/scene/Routine.hpp"

namespace Skyvane::Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    Transform& transform() const;

    // A disabled component gets no Start/Update; its object stays as it is.
    bool enabled() const { return _enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Name of the component's type, for messages ("PlayerView"). Set when the component is added.
    const std::string& typeName() const { return _typeName; }
    // A slot where a subsystem keeps what this component's class is to it, worked out once (UiKind's roles).
    uint32_t& roleCache() const { return _roles; }

    // Called once when the component first becomes active (object active), before Start.
    virtual void Awake() {}
    // Called when the component becomes active and enabled / stops being so.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Called once, before the first Update.
    virtual void Start() {}
    // Called every frame while active and enabled.
    virtual void Update() {}
    // Called when the component or its object is destroyed (only if it was awoken).
    virtual void OnDestroy() {}
    // Contacts, delivered between two frames' updates.
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}

    // Starts a routine owned by this component: it runs at once to its first wait, then once per frame.
    // It stops when the component is destroyed or its object is switched off.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

private:
    friend class GameObject;
    friend class SceneManager;
    GameObject* _gameObject = nullptr;
    std::string _typeName;
    uint64_t _order = 0;     // when it was attached: the frame loop updates in object, then attach order
    mutable uint32_t _roles = ~uint32_t{0};  // roleCache(); all ones until worked out
    bool _updates = false;   // its type overrides Update, so the frame loop calls it
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;
};

// Whether T (or a base between it and Component) overrides Update: only those are called every frame.
template <class T>
inline constexpr bool OverridesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;

}  // namespace Skyvane::Engine
