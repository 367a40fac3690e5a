// Object: base of everything that lives in a scene (game objects and components).
// Every object has an instance id that is never reused and a destroyed flag that references test.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace Skyvane::Engine {

// Thrown when code follows a reference to an object that no longer lives.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the whole run of the app; never reused.
    int64_t GetInstanceID() const { return _instanceId; }
    bool IsDestroyed() const { return _destroyed; }

protected:
    friend class SceneManager;
    friend class GameObject;
    void MarkDestroyed() { _destroyed = true; }

private:
    int64_t _instanceId;
    bool _destroyed = false;
};

// True when the object exists and has not been destroyed.
inline bool IsAlive(const Object* object) { return object && !object->IsDestroyed(); }
template <class T>
bool IsAlive(const std::shared_ptr<T>& object) { return object && !object->IsDestroyed(); }

// A reference to a scene object or component that can tell whether its target still lives.
// Never dangles: after the target is destroyed, get() returns nullptr and -> throws MissingReferenceError.
// Scene objects live and die on the game's one thread, so a look at a reference needs no atomic lock: while the
// target's owners have not let it go it is alive, and the pointer kept beside the weak one is it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(const std::shared_ptr<T>& target) : _weak(target), _target(target.get()) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _weak(other.weak()), _target(other._target) {}

    void Reset(T* target) {
        if (!target) {
            _weak.reset();
            _target = nullptr;
            return;
        }
        _weak = std::static_pointer_cast<T>(std::const_pointer_cast<Object>(
            static_cast<const Object*>(target)->shared_from_this()));
        _target = target;
    }
    bool alive() const { return !_weak.expired() && !_target->IsDestroyed(); }
    explicit operator bool() const { return alive(); }
    // The target, or nullptr when it is gone.
    T* get() const { return alive() ? _target : nullptr; }
    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* target = get();
        if (!target) throw MissingReferenceError(std::string("reference to a destroyed or missing ") + TypeLabel());
        return *target;
    }
    // True when both refer to the same target (or both to nothing).
    bool operator==(const Ref& other) const { return !_weak.owner_before(other._weak) && !other._weak.owner_before(_weak); }
    bool operator==(const T* other) const { return get() == other; }
    // Whether this reference was ever set, even if its target is gone now.
    bool wasSet() const { return !_weak.expired() || _weak.owner_before(std::weak_ptr<T>{}) || std::weak_ptr<T>{}.owner_before(_weak); }
    const std::weak_ptr<T>& weak() const { return _weak; }

private:
    template <class U>
    friend class Ref;
    static const char* TypeLabel() { return "object"; }
    std::weak_ptr<T> _weak;
    T* _target = nullptr;  // what _weak points to, read only while _weak has not expired
};

}  // namespace Skyvane::Engine
