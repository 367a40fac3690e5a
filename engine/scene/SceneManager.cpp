#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace Skyvane::Engine {

SceneManager& SceneManager::Instance() {
    static SceneManager instance;
    return instance;
}

void SceneManager::SafeCall(Component& component, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(component.gameObject().name() + "/" + component.typeName() + "." + what + ": " + e.what());
    } catch (...) {
        Log::Error(component.gameObject().name() + "/" + component.typeName() + "." + what + ": unknown failure");
    }
}

GameObject& SceneManager::Create(const std::string& name, Transform* parent) {
    auto object = std::make_shared<GameObject>(name);
    GameObject& ref = *object;
    Register(object);
    ref.AddComponent<Transform>();
    if (parent) ref.transform().SetParent(parent, false);
    return ref;
}

void SceneManager::Register(std::shared_ptr<GameObject> object) {
    object->order_ = nextOrder_++;
    objects_.push_back(std::move(object));
    Touch();
}

void SceneManager::Enlist(Component& component) {
    component.order_ = nextOrder_++;
    // Only objects the scene owns are updated, as before: a free-standing object is never walked.
    if (component.updates_ && component.gameObject().order_ != 0) joining_.push_back(&component);
}

void SceneManager::JoinUpdaters() {
    if (joining_.empty()) return;
    auto before = [](const Component* a, const Component* b) {
        const uint64_t objectA = a->gameObject_->order_, objectB = b->gameObject_->order_;
        return objectA != objectB ? objectA < objectB : a->order_ < b->order_;
    };
    std::erase_if(joining_, [](const Component* c) { return c->IsDestroyed(); });
    std::sort(joining_.begin(), joining_.end(), before);
    const size_t kept = updaters_.size();
    updaters_.insert(updaters_.end(), joining_.begin(), joining_.end());
    // Mostly new objects, which go at the end; a component added to an older object goes in its place.
    if (kept > 0 && kept < updaters_.size() && before(updaters_[kept], updaters_[kept - 1]))
        std::inplace_merge(updaters_.begin(), updaters_.begin() + static_cast<long>(kept), updaters_.end(), before);
    joining_.clear();
}

void SceneManager::EndBuild(const std::vector<GameObject*>& roots) {
    if (--building_ > 0) return;
    building_ = 0;
    for (GameObject* root : roots)
        if (IsAlive(root) && root->activeInHierarchy()) AwakeObject(*root);
}

size_t SceneManager::PushComponents(const GameObject& object) {
    const size_t from = componentStack_.size();
    for (const auto& c : object.components_) componentStack_.push_back(c.get());
    return from;
}

size_t SceneManager::PushChildren(const GameObject& object) {
    const size_t from = childStack_.size();
    for (Transform* child : object.transform().children()) childStack_.push_back(child);
    return from;
}

void SceneManager::AwakeObject(GameObject& object) {
    if (object.IsDestroyed() || !object.activeInHierarchy()) return;
    // A snapshot: Awake may add components. (Destroyed ones stay in the graveyard until the end of the frame.)
    const size_t from = PushComponents(object), to = componentStack_.size();
    for (size_t i = from; i < to; ++i) {
        Component* c = componentStack_[i];
        if (c->IsDestroyed()) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            SafeCall(*c, "Awake", [&] { c->Awake(); });
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->IsDestroyed()) {
            c->enabledCalled_ = true;
            SafeCall(*c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    componentStack_.resize(from);
    const size_t first = PushChildren(object), last = childStack_.size();
    for (size_t i = first; i < last; ++i) {
        GameObject& child = childStack_[i]->gameObject();
        if (child.activeSelf()) AwakeObject(child);
    }
    childStack_.resize(first);
}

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
    const size_t from = PushComponents(object), to = componentStack_.size();
    for (size_t i = from; i < to; ++i) {
        Component* c = componentStack_[i];
        StopRoutines(*c);
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            SafeCall(*c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    componentStack_.resize(from);
    const size_t first = PushChildren(object), last = childStack_.size();
    for (size_t i = first; i < last; ++i) {
        GameObject& child = childStack_[i]->gameObject();
        if (child.activeSelf()) DisableTree(child);
    }
    childStack_.resize(first);
}

void SceneManager::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    pendingDestroy_.push_back(object->weak_from_this());
}

void SceneManager::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(*go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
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
    bool wasEnabled = component.enabledCalled_;
    component.MarkDestroyed();
    updatersLost_ = true;
    if (wasEnabled) {
        component.enabledCalled_ = false;
        SafeCall(component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component.awoken_) SafeCall(component, "OnDestroy", [&] { component.OnDestroy(); });
    GameObject& owner = component.gameObject();
    auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner.components_.end()) {
        graveyard_.push_back(*it);
        owner.components_.erase(it);
    }
}

void SceneManager::DestroyObjectNow(GameObject& object) {
    if (object.IsDestroyed()) return;
    Touch();
    // Children go first, then the object's own components; the transform last.
    const size_t first = PushChildren(object), last = childStack_.size();
    for (size_t i = first; i < last; ++i) DestroyObjectNow(childStack_[i]->gameObject());
    childStack_.resize(first);
    const size_t from = PushComponents(object), to = componentStack_.size();
    for (size_t i = to; i-- > from;) {
        Component& c = *componentStack_[i];
        if (c.IsDestroyed()) continue;
        StopRoutines(c);
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            SafeCall(c, "OnDisable", [&] { c.OnDisable(); });
        }
        if (c.awoken_) SafeCall(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.MarkDestroyed();
        updatersLost_ = true;
    }
    componentStack_.resize(from);
    object.MarkDestroyed();
    if (Transform* parent = object.transform().parent()) std::erase(parent->children_, &object.transform());
    object.transform().parent_ = nullptr;
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it != objects_.end()) {
        graveyard_.push_back(*it);
        objects_.erase(it);
    }
}

void SceneManager::DontDestroyOnLoad(GameObject& object) { object.transform().root().gameObject().dontDestroyOnLoad_ = true; }

GameObject* SceneManager::Find(const std::string& name) const {
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->activeInHierarchy() && object->name() == name) return object.get();
    return nullptr;
}

void SceneManager::LoadScene(const std::string& sceneName) { pendingScene_ = sceneName; }

void SceneManager::StartAndUpdate() {
    // Start every component that became active since the last frame (components added by a Start included).
    // Nothing can have become startable unless the scene changed or a component was enabled since the last look;
    // a change made by a Start is looked at again in the next frame.
    if (startsCheckedAt_ != version_ || startsDue_) {
        const uint64_t seen = version_;
        startsDue_ = false;
        for (size_t i = 0; i < pendingStart_.size(); ++i) {
            Component* component = pendingStart_[i];
            if (component->IsDestroyed() || component->started_) continue;
            if (!component->isActiveAndEnabled() || !component->awoken_) continue;
            component->started_ = true;
            SafeCall(*component, "Start", [component] { component->Start(); });
        }
        std::erase_if(pendingStart_, [](const Component* c) { return c->IsDestroyed() || c->started_; });
        startsCheckedAt_ = seen;
    }
    for (size_t i = 0; i < pendingFreeStart_.size(); ++i) {
        auto component = pendingFreeStart_[i].lock();
        if (!component || component->IsDestroyed() || component->started_) continue;
        if (!component->isActiveAndEnabled() || !component->awoken_) continue;
        component->started_ = true;
        SafeCall(*component, "Start", [&] { component->Start(); });
    }
    std::erase_if(pendingFreeStart_, [](const std::weak_ptr<Component>& w) {
        auto c = w.lock();
        return !c || c->IsDestroyed() || c->started_;
    });
    // Update in creation order, only the components that have an Update. Components added during this pass
    // join the list at the next one (they are not started yet anyway); destroyed ones stay in the list, read as
    // destroyed, until the end of the frame.
    JoinUpdaters();
    const size_t count = updaters_.size();
    for (size_t i = 0; i < count && i < updaters_.size(); ++i) {
        Component* c = updaters_[i];
        if (!c->started_ || !c->isActiveAndEnabled()) continue;
        SafeCall(*c, "Update", [c] { c->Update(); });
    }
}

void SceneManager::AddRoutine(Component& owner, Routine routine) {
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
    if (routine.done()) return;
    routines_.push_back(RunningRoutine{owner.weak_from_this(), &owner, std::move(routine)});
}

void SceneManager::StopRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r.component == &owner) r.component = nullptr;
}

void SceneManager::RunRoutines() {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RunningRoutine& r = routines_[i];
        auto owner = r.owner.lock();
        if (!r.component || !owner || owner->IsDestroyed() || !r.component->gameObject().activeInHierarchy()) {
            r.component = nullptr;
            continue;
        }
        Component* component = r.component;
        Routine routine = std::move(r.routine);
        try {
            routine.Step();
        } catch (const std::exception& e) {
            Log::Error(component->gameObject().name() + "/" + component->typeName() + " routine: " + e.what());
            routines_[i].component = nullptr;
            continue;
        }
        // The vector may have grown while the routine ran.
        routines_[i].routine = std::move(routine);
        if (routines_[i].routine.done()) routines_[i].component = nullptr;
    }
    std::erase_if(routines_, [](const RunningRoutine& r) { return r.component == nullptr; });
}

void SceneManager::EndOfFrame() {
    // Destroying may queue more destroys (OnDestroy callbacks); keep going until none are left.
    while (!pendingDestroy_.empty()) {
        // The two lists trade places, so both keep their room.
        std::swap(destroying_, pendingDestroy_);
        for (auto& weak : destroying_)
            if (auto object = weak.lock()) DestroyImmediate(object.get());
        destroying_.clear();
    }
    if (!pendingScene_.empty()) {
        std::string scene = std::exchange(pendingScene_, {});
        DoLoad(scene);
    }
    CollectGarbage();
}

void SceneManager::DoLoad(const std::string& sceneName) {
    std::vector<GameObject*> doomed;
    for (auto& object : objects_)
        if (!object->transform().parent() && !object->dontDestroyOnLoad_) doomed.push_back(object.get());
    for (GameObject* object : doomed) DestroyObjectNow(*object);
    activeScene_ = sceneName;
    Log::Trace("scene", {{"name", sceneName}});
    if (loader_) {
        try {
            loader_(sceneName);
        } catch (const std::exception& e) {
            Log::Error(std::string("scene ") + sceneName + " failed to load: " + e.what());
        }
    } else {
        Log::Error("scene " + sceneName + " requested but no scene loader is installed");
    }
}

void SceneManager::CollectGarbage() {
    // The update lists forget destroyed components before their memory goes.
    if (updatersLost_) {
        auto destroyed = [](const Component* c) { return c->IsDestroyed(); };
        std::erase_if(updaters_, destroyed);
        std::erase_if(joining_, destroyed);
        std::erase_if(pendingStart_, destroyed);
        updatersLost_ = false;
    }
    // Drop our hold on destroyed objects; references to them now read as gone.
    graveyard_.clear();
}

void SceneManager::Clear() {
    std::vector<GameObject*> roots;
    for (auto& object : objects_)
        if (!object->transform().parent()) roots.push_back(object.get());
    for (GameObject* root : roots) DestroyObjectNow(*root);
    pendingDestroy_.clear();
    pendingScene_.clear();
    pendingStart_.clear();
    pendingFreeStart_.clear();
    routines_.clear();
    activeScene_.clear();
    building_ = 0;
    updatersLost_ = true;
    CollectGarbage();
}

}  // namespace Skyvane::Engine
