// SceneManager: owns every live GameObject and runs their callbacks in the frame's order.
// The frame loop calls StartAndUpdate(), RunRoutines() and EndOfFrame(); game code creates, finds, destroys and loads.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.hpp"

namespace Skyvane::Engine {

class SceneManager {
public:
    static SceneManager& Instance();

    // A new active object at the root (or under parent), part of the current scene.
    GameObject& Create(const std::string& name = "GameObject", Transform* parent = nullptr);

    // Destroy at the end of this frame (the object and its children, or one component).
    void Destroy(Object* object);
    // Destroy now: OnDestroy runs and the target reads as destroyed at once; its memory goes at the end of the frame.
    void DestroyImmediate(Object* object);
    // Keeps the object's root across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // Every live component of type T (only active ones unless includeInactive), in creation order.
    // The answer is kept until the scene changes (objects or components come or go, activation flips),
    // so the many per-frame lookups of cameras, lights and renderers cost a copy, not a scan.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        return Cached<T>(includeInactive);
    }
    // The cached answer itself, without a copy: for a loop that changes nothing in the scene (the next change
    // rebuilds the list under it).
    template <class T>
    const std::vector<T*>& ObjectsOfType(bool includeInactive = false) const {
        return Cached<T>(includeInactive);
    }
    // The same into `out`, reusing its room: what a per-frame lookup uses, so a steady frame allocates nothing.
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
        const std::vector<T*>& found = Cached<T>(includeInactive);
        out.assign(found.begin(), found.end());
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& object : _objects) {
            if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
            if (T* t = object->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    // First live object with this name.
    GameObject* Find(const std::string& name) const;
    const std::vector<std::shared_ptr<GameObject>>& objects() const { return _objects; }

    // Scene loading: replaces the current scene at the end of the frame; objects kept across loads stay.
    using SceneLoader = std::function<void(const std::string& sceneName)>;
    void SetSceneLoader(SceneLoader loader) { _loader = std::move(loader); }
    void LoadScene(const std::string& sceneName);
    const std::string& activeSceneName() const { return _activeScene; }
    bool loadPending() const { return !_pendingScene.empty(); }

    // While a scene or template is being built, Awake is held back until BuildFinished(root).
    void BeginBuild() { ++_building; }
    void EndBuild(const std::vector<GameObject*>& roots);

    // --- frame loop ---
    void StartAndUpdate();
    void RunRoutines();
    void EndOfFrame();
    // Unloads everything, kept objects too (tests, shutdown).
    void Clear();

    // Routine support for Component::StartRoutine.
    void AddRoutine(Component& owner, Routine routine);
    void StopRoutines(const Component& owner);
    size_t routineCount() const { return _routines.size(); }

    // Marks the scene as changed (for the lookups above).
    void Touch() { ++_version; }
    // Changes with every object or component that comes or goes and every activation flip.
    uint64_t version() const { return _version; }

    // Calls fn, logging a failure with the object's and component's names; never throws.
    template <class Fn>
    static void SafeCall(Component& component, const char* what, Fn&& fn) {
        // Called straight, not through a std::function: the frame loop makes one of these per Update.
        try {
            fn();
        } catch (const std::exception& e) {
            LogFailure(component, what, e.what());
        } catch (...) {
            LogFailure(component, what, "unknown failure");
        }
    }
    static void LogFailure(Component& component, const char* what, const char* failure);

private:
    friend class GameObject;
    friend class Component;
    SceneManager() = default;
    template <class T>
    const std::vector<T*>& Cached(bool includeInactive) const {
        struct Cache {
            uint64_t version = ~uint64_t{0};
            std::vector<T*> items;
        };
        static Cache caches[2];
        Cache& cache = caches[includeInactive ? 1 : 0];
        if (cache.version != _version) {
            cache.items.clear();
            for (const auto& object : _objects) {
                if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
                for (const auto& c : object->components())
                    if (!c->IsDestroyed())
                        if (auto* t = dynamic_cast<T*>(c.get())) cache.items.push_back(t);
            }
            cache.version = _version;
        }
        return cache.items;
    }
    void Register(std::shared_ptr<GameObject> object);
    // Takes a component whose type has an Update into the update list (from the next frame's pass on).
    void Enlist(Component& component);
    void JoinUpdaters();
    void AwakeObject(GameObject& object);
    void DisableTree(GameObject& object);
    // Snapshots of an object's components or children on the stacks below; they return where theirs starts.
    size_t PushComponents(const GameObject& object);
    size_t PushChildren(const GameObject& object);
    void ActivationChanged(GameObject& object, bool nowActive);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void CollectGarbage();
    void DoLoad(const std::string& sceneName);
    bool building() const { return _building > 0; }

    struct RunningRoutine {
        std::weak_ptr<Object> owner;
        Component* component;
        Routine routine;
    };
    std::vector<std::shared_ptr<GameObject>> _objects;
    std::vector<std::shared_ptr<Object>> _graveyard;
    std::vector<std::weak_ptr<Object>> _pendingDestroy;
    std::vector<std::weak_ptr<Object>> _destroying;
    // Flat stacks for the snapshots taken while walking hierarchies (nested walks stack theirs on top), kept
    // for their room so switching objects on and off allocates nothing.
    std::vector<Component*> _componentStack;
    std::vector<Transform*> _childStack;
    std::vector<RunningRoutine> _routines;
    // Components waiting for their Start: those of the scene's objects by pointer (dropped before the graveyard
    // frees them), those of free-standing objects by weak reference. The wait is looked at again only after the
    // scene changed or a component was enabled, so a steady frame does not walk the inactive ones.
    std::vector<Component*> _pendingStart;
    std::vector<std::weak_ptr<Component>> _pendingFreeStart;
    uint64_t _startsCheckedAt = ~uint64_t{0};
    bool _startsDue = false;
    // Components with an Update, in the frame loop's order (their object's, then their own, age). They are
    // kept alive by their objects; destroyed ones are dropped before the graveyard frees them.
    std::vector<Component*> _updaters;
    std::vector<Component*> _joining;     // enlisted since the last pass, merged in at the next
    bool _updatersLost = false;           // some component was destroyed: the lists above drop it
    uint64_t _nextOrder = 1;
    SceneLoader _loader;
    std::string _activeScene;
    std::string _pendingScene;
    int _building = 0;
    uint64_t _version = 0;
};

// Shorthands in the engine's style.
inline void Destroy(Object* object) { SceneManager::Instance().Destroy(object); }
inline void DestroyImmediate(Object* object) { SceneManager::Instance().DestroyImmediate(object); }

}  // namespace Skyvane::Engine
