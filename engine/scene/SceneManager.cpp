/*
 * Keeps the scene's objects alive and calls their components in a fixed order. New objects go into
 * _objects and components with an Update into _joining; StartAndUpdate starts and updates them,
 * RunRoutines steps their coroutines, and EndOfFrame carries out queued destroys, then a queued
 * scene load, then frees memory. Destroyed things rest in _graveyard until that last step, so raw
 * pointers in the lists and stacks stay readable while callbacks run. Scene changes raise _version
 * through Touch, which tells the cached lookups and the start check to look again.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

SceneManager& SceneManager::Instance() {
    static SceneManager instance;
    return instance;
}

// A failing Awake on an object named Gate, in a component whose typeName is Door, is logged as
// "Gate/Door.Awake: " and the failure text.
void SceneManager::LogFailure(Component& component, const char* what, const char* failure) {
    Log::Error(component.gameObject().name() + "/" + component.typeName() + "." + what + ": " + failure);
}

GameObject& SceneManager::Create(const std::string& name, Transform* parent) {
    auto object = std::make_shared<GameObject>(name);
    GameObject& ref = *object;
    // Registered before any component is added, since Enlist leaves out components whose object
    // still has order 0. The reference stays valid because _objects shares ownership.
    Register(object);
    ref.AddComponent<Transform>();
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void SceneManager::Register(std::shared_ptr<GameObject> object) {
    // Objects and components draw from the same counter, which starts at 1, so 0 is free to mean
    // "not in the scene".
    object->_order = _nextOrder++;
    _objects.push_back(std::move(object));
    Touch();
}

void SceneManager::Enlist(Component& component) {
    component._order = _nextOrder++;
    // Only objects the scene owns are updated, as before: a free-standing object is never walked.
    if (component._updates && component.gameObject()._order != 0) _joining.push_back(&component);
}

void SceneManager::JoinUpdaters() {
    if (_joining.empty()) return;
    // The owner's age decides first: component 9 on object 1 runs before component 6 on object 5.
    // Only within one object does the component's own order count.
    auto before = [](const Component* a, const Component* b) {
        const uint64_t objectA = a->_gameObject->_order, objectB = b->_gameObject->_order;
        return objectA != objectB ? objectA < objectB : a->_order < b->_order;
    };
    std::erase_if(_joining, [](const Component* c) { return c->IsDestroyed(); });
    std::sort(_joining.begin(), _joining.end(), before);
    // Marks where the sorted old part ends and the sorted newcomers begin. If the entries on
    // either side of it are in order, the whole list is, and the merge can be skipped.
    const size_t kept = _updaters.size();
    _updaters.insert(_updaters.end(), _joining.begin(), _joining.end());
    // Mostly new objects, which go at the end; a component added to an older object goes in its place.
    if (kept > 0 && kept < _updaters.size() && before(_updaters[kept], _updaters[kept - 1]))
        std::inplace_merge(_updaters.begin(), _updaters.begin() + static_cast<long>(kept), _updaters.end(), before);
    _joining.clear();
}

// Builds nest: with two open, the first EndBuild only lowers the count to 1, and the second wakes
// the roots passed to it.
void SceneManager::EndBuild(const std::vector<GameObject*>& roots) {
    if (--_building > 0) return;
    // Brings the count back to 0 after an EndBuild without a matching BeginBuild, which would
    // otherwise leave it at -1 and throw off the next build.
    _building = 0;
    for (GameObject* root : roots)
        if (IsAlive(root) && root->activeInHierarchy()) AwakeObject(*root);
}

// Callers must walk the snapshot by index, since a nested walk may grow the stack and move its
// storage, and must cut the stack back to the returned position when done.
size_t SceneManager::PushComponents(const GameObject& object) {
    const size_t from = _componentStack.size();
    for (const auto& c : object._components) _componentStack.push_back(c.get());
    return from;
}

size_t SceneManager::PushChildren(const GameObject& object) {
    const size_t from = _childStack.size();
    for (Transform* child : object.transform().children()) _childStack.push_back(child);
    return from;
}

// Wakes an object before its children. Each component gets Awake once in its life and OnEnable
// directly after it, before the next component's Awake; _enabledCalled pairs every OnEnable with
// one later OnDisable.
void SceneManager::AwakeObject(GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    // A snapshot: Awake may add components. (Destroyed ones stay in the graveyard until the end of the frame.)
    const size_t from = PushComponents(object), to = _componentStack.size();
    for (size_t i = from; i < to; ++i) {
        Component* c = _componentStack[i];
        if (c->IsDestroyed()) continue;
        if (!c->_awoken) {
            // Set before the call, so a walk started from inside Awake does not run it a second
            // time.
            c->_awoken = true;
            SafeCall(*c, "Awake", [&] { c->Awake(); });
        }
        // Tested again here because Awake may have disabled or destroyed its own component.
        if (c->_enabled && !c->_enabledCalled && !c->IsDestroyed()) {
            c->_enabledCalled = true;
            SafeCall(*c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    _componentStack.resize(from);
    // Taken after the object's own callbacks, so children they added are woken too.
    const size_t first = PushChildren(object), last = _childStack.size();
    for (size_t i = first; i < last; ++i) {
        GameObject& child = _childStack[i]->gameObject();
        if (child.activeSelf()) AwakeObject(child);
    }
    _childStack.resize(first);
}

// Lookups must notice the flip even during a build, so Touch comes first. The callbacks are held
// back then, and EndBuild wakes the finished roots.
void SceneManager::ActivationChanged(GameObject& object, bool nowActive) {
    Touch();
    if (building()) return;
    if (nowActive) {
        AwakeObject(object);
        return;
    }
    DisableTree(object);
}

void SceneManager::DisableTree(GameObject& object) {
    // Switching off: routines stop and components hear OnDisable, children included.
    const size_t from = PushComponents(object), to = _componentStack.size();
    for (size_t i = from; i < to; ++i) {
        Component* c = _componentStack[i];
        StopRoutines(*c);
        if (c->_enabledCalled) {
            // Cleared before the call, so OnDisable is not repeated if the callback leads back
            // here.
            c->_enabledCalled = false;
            SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    _componentStack.resize(from);
    const size_t first = PushChildren(object), last = _childStack.size();
    for (size_t i = first; i < last; ++i) {
        GameObject& child = _childStack[i]->gameObject();
        if (child.activeSelf()) DisableTree(child);
    }
    _childStack.resize(first);
}

void SceneManager::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    // Only a weak reference is queued. Queuing the same object twice, or destroying it by other
    // means first, does no harm: the later attempt finds it gone or already marked.
    _pendingDestroy.push_back(object->weak_from_this());
}

void SceneManager::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // An object cannot do without its transform, which the walks here read freely, so
        // destroying the transform destroys the whole object.
        if (dynamic_cast<Transform*>(c)) {
            DestroyObjectNow(c->gameObject());
        } else {
            DestroyComponentNow(*c);
        }
    }
}

void SceneManager::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed()) return;
    Touch();
    StopRoutines(component);
    bool wasEnabled = component._enabledCalled;
    // Marked before the callbacks, so OnDisable and OnDestroy already see the component as
    // destroyed and a repeated destroy from within them returns at once.
    component.MarkDestroyed();
    _updatersLost = true;
    if (wasEnabled) {
        component._enabledCalled = false;
        SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (component._awoken) SafeCall(component, "OnDestroy", [&] { component.OnDestroy(); });
    GameObject& owner = component.gameObject();
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner._components.end()) {
        // The graveyard takes its share before the erase; otherwise the component could be freed
        // while _updaters or a walk further up still points to it.
        _graveyard.push_back(*it);
        owner._components.erase(it);
    }
}

void SceneManager::DestroyObjectNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    Touch();
    // Children go first, then the object's own components; the transform last.
    const size_t first = PushChildren(object), last = _childStack.size();
    for (size_t i = first; i < last; ++i) DestroyObjectNow(_childStack[i]->gameObject());
    _childStack.resize(first);
    const size_t from = PushComponents(object), to = _componentStack.size();
    // Runs backwards, so the transform that Create adds first goes last. With from 2 and to 5 it
    // visits 4, 3 and 2.
    for (size_t i = to; i-- > from;) {
        Component& c = *_componentStack[i];
        if (c.IsDestroyed()) continue;
        StopRoutines(c);
        if (c._enabledCalled) {
            c._enabledCalled = false;
            SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (c._awoken) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.MarkDestroyed();
        _updatersLost = true;
    }
    _componentStack.resize(from);
    object.MarkDestroyed();
    // Unlinked from a parent that may live on, so later walks over its children do not meet a
    // destroyed transform.
    if (Transform* parent = object.transform().parent()) std::erase(parent->_children, &object.transform());
    object.transform()._parent = nullptr;
    auto it = std::find_if(_objects.begin(), _objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != _objects.end()) {
        _graveyard.push_back(*it);
        _objects.erase(it);
    }
}

// The flag goes on the root because DoLoad looks only at roots, and a kept root keeps its whole
// tree.
void SceneManager::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject()._dontDestroyOnLoad = true; }

// Scans in creation order, so the oldest of several objects with the same name wins. Inactive
// objects are passed over, and nullptr means no match.
GameObject* SceneManager::Find(const std::string& name) const {
    for (const auto& object : _objects)
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
    return nullptr;
}

// A second request in the same frame replaces the first. An empty name counts as no request.
void SceneManager::LoadScene(const std::string& sceneName) { _pendingScene = sceneName; }

void SceneManager::StartAndUpdate() {
    // Start every component that became active since the last frame (components added by a Start included).
    // Nothing can have become startable unless the scene changed or a component was enabled since the last look;
    // a change made by a Start is looked at again in the next frame.
    if (_startsCheckedAt != _version || _startsDue) {
        // Read before the loop so changes made by a Start are not missed: if it was 7 and a Start
        // raises _version to 8, 7 is stored below and the next frame checks again.
        const uint64_t seen = _version;
        _startsDue = false;
        // The size is read on every turn because a Start may append more components, which are
        // then reached in this same pass.
        for (size_t i = 0; i < _pendingStart.size(); ++i) {
            Component* component = _pendingStart[i];
            if (component->IsDestroyed() || component->_started) continue;
            // Stays in the list, to be tried again once it is active and awake.
            if (!component->isActiveAndEnabled() || !component->_awoken) continue;
            // Set before the call, so a Start that throws is logged once and not retried each
            // frame.
            component->_started = true;
            SafeCall(*component, "Start", [component] { component->Start(); });
        }
        std::erase_if(_pendingStart, [](const Component* c) { return c->IsDestroyed() || c->_started; });
        _startsCheckedAt = seen;
    }
    for (size_t i = 0; i < _pendingFreeStart.size(); ++i) {
        // The lock keeps the component's memory for the length of its Start, as the scene holds no
        // share in free-standing objects.
        auto component = _pendingFreeStart[i].lock();
        if (!component || component->IsDestroyed() || component->_started) continue;
        if (!component->isActiveAndEnabled() || !component->_awoken) continue;
        component->_started = true;
        SafeCall(*component, "Start", [&] { component->Start(); });
    }
    std::erase_if(_pendingFreeStart, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->IsDestroyed() || c->_started;
    });
    // Update in creation order, only the components that have an Update. Components added during this pass
    // join the list at the next one (they are not started yet anyway); destroyed ones stay in the list, read as
    // destroyed, until the end of the frame.
    JoinUpdaters();
    const size_t count = _updaters.size();
    for (size_t i = 0; i < count && i < _updaters.size(); ++i) {
        Component* c = _updaters[i];
        // A component started above gets its first Update in this same frame; one still waiting
        // for its Start is skipped.
        if (!c->_started || !c->isActiveAndEnabled()) continue;
        SafeCall(*c, "Update", [c] { c->Update(); });
    }
}

void SceneManager::AddRoutine(Component& owner, Routine routine) {
    // Inside a build an inactive owner is accepted, since its activation is still to come.
    if (!owner.isActiveAndEnabled() && !(building() && !owner.IsDestroyed())) {
        Log::Warn(owner.gameObject().name() + "/" + owner.typeName() + ": routine not started, the object is inactive");
        return;
    }
    try {
        routine.Step(true);
    } catch (const std::exception& e) {
        Log::Error(owner.gameObject().name() + "/" + owner.typeName() + " routine: " + e.what());
        return;
    }
    // A routine that ended without having to wait has done all its work here and is not stored.
    if (routine.done()) return;
    // The weak reference tells whether the owner still exists. The plain pointer identifies it for
    // StopRoutines and, once null, marks the entry as stopped.
    _routines.push_back(RunningRoutine{owner.weak_from_this(), &owner, std::move(routine)});
}

void SceneManager::StopRoutines(const Component& owner) {
    // Entries are only marked, not erased, because this may be called from a routine while
    // RunRoutines is walking the list by index.
    for (auto& r : _routines)
        if (r.component == &owner) r.component = nullptr;
}

void SceneManager::RunRoutines() {
    // Routines started during the pass land at the end and are visited too, but a NextFrame wait
    // still holds them until the next frame.
    for (size_t i = 0; i < _routines.size(); ++i) {
        RunningRoutine& r = _routines[i];
        auto owner = r.owner.lock();
        // Inactivity ends a routine for good; it does not resume when the object is switched on
        // again.
        if (!r.component || !owner || owner->IsDestroyed() || !r.component->gameObject().activeInHierarchy()) {
            r.component = nullptr;
            continue;
        }
        Component* component = r.component;
        // Moved out for the step, because the routine may start others and make the vector move
        // its entries. From here on r must not be used, and the entry is reached by index.
        Routine routine = std::move(r.routine);
        try {
            routine.Step();
        } catch (const std::exception& e) {
            Log::Error(component->gameObject().name() + "/" + component->typeName() + " routine: " + e.what());
            _routines[i].component = nullptr;
            continue;
        }
        // The vector may have grown while the routine ran.
        _routines[i].routine = std::move(routine);
        // If the routine stopped its own owner's routines during the step, component is already
        // null and the entry goes in the erase below.
        if (_routines[i].routine.done()) _routines[i].component = nullptr;
    }
    // Erased only after the loop, so the indexes used above stay valid.
    std::erase_if(_routines, [](const RunningRoutine& r) { return r.component == nullptr; });
}

void SceneManager::EndOfFrame() {
    // Destroying may queue more destroys (OnDestroy callbacks); keep going until none are left.
    while (!_pendingDestroy.empty()) {
        // The two lists trade places, so both keep their room.
        std::swap(_destroying, _pendingDestroy);
        for (auto& weak : _destroying)
            if (auto object = weak.lock()) DestroyImmediate(object.get());
        _destroying.clear();
    }
    if (!_pendingScene.empty()) {
        // The name is emptied before loading, so a LoadScene call made by the loader is kept for
        // the end of the next frame.
        std::string scene = std::exchange(_pendingScene, {});
        DoLoad(scene);
    }
    // Comes last so that objects destroyed by the queue and by the scene load are both freed in
    // this frame.
    CollectGarbage();
}

void SceneManager::DoLoad(const std::string& sceneName) {
    // Roots are gathered first because DestroyObjectNow erases from _objects. If one root's
    // callbacks destroy another, its pointer stays readable through the graveyard and the second
    // destroy returns at once.
    std::vector<GameObject*> doomed;
    for (auto& object : _objects)
        if (!object->transform().parent() && !object->_dontDestroyOnLoad) doomed.push_back(object.get());
    for (GameObject* object : doomed) DestroyObjectNow(*object);
    // Set before the loader runs, so code it calls already reads the new name. The name stays even
    // if loading fails, as the old scene is gone by then.
    _activeScene = sceneName;
    Log::Trace("scene", {{"name", sceneName}});
    if (_loader) {
        try {
            _loader(sceneName);
        } catch (const std::exception& e) {
            Log::Error(std::string("scene ") + sceneName + " failed to load: " + e.what());
        }
    } else {
        Log::Error("scene " + sceneName + " requested but no scene loader is installed");
    }
}

void SceneManager::CollectGarbage() {
    // The update lists forget destroyed components before their memory goes.
    if (_updatersLost) {
        auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
        std::erase_if(_updaters, destroyed);
        std::erase_if(_joining, destroyed);
        std::erase_if(_pendingStart, destroyed);
        _updatersLost = false;
    }
    // Drop our hold on destroyed objects; references to them now read as gone.
    _graveyard.clear();
}

void SceneManager::Clear() {
    std::vector<GameObject*> roots;
    for (auto& object : _objects)
        if (!object->transform().parent()) roots.push_back(object.get());
    for (GameObject* root : roots) DestroyObjectNow(*root);
    // The queues are emptied after the destroys, since OnDestroy callbacks may have added to them.
    _pendingDestroy.clear();
    _pendingScene.clear();
    _pendingStart.clear();
    _pendingFreeStart.clear();
    _routines.clear();
    _activeScene.clear();
    _building = 0;
    // Forces the update lists to be scanned, so no pointer to a destroyed component is left when
    // the graveyard is emptied.
    _updatersLost = true;
    CollectGarbage();
}

}  // namespace Skyvane::Engine
